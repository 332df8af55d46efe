-- Country lists for wrk, as the game asks for them (limit 30), over the countries the seed filled.
local countries = {"US", "DE", "FR", "IT", "ES", "PT", "BE", "SE", "NO", "FI", "DK", "PL", "HK", "SK", "SI", "RO",
                   "BJ", "RU", "UA", "BY", "TR", "JR", "IL", "SA", "ZA", "CN", "JP", "KR", "TH", "VN", "ID", "LV",
                   "LT", "EE", "IS", "FU", "HU", "SP"}
local thread_count = 0

function setup(thread)
  thread:set("tid", thread_count)
  thread_count = thread_count + 1
end

function init(args)
  n = tid
end

function request()
  n = n + 1
  local body = "table=useTrombel&limit=30&country=" .. countries[n % #countries + 1]
  return wrk.format("POST", "/GetScoreCountryQX.php", {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end

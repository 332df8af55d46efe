-- Score posts for wrk: every request a valid form body, spread over many players (each thread its own
-- range of ids), so the service does real upserts, some raising a best and some not.
local thread_count = 0

function setup(thread)
  thread:set("tid", thread_count)
  thread_count = thread_count + 1
end

function init(args)
  n = 0
  math.randomseed(tid * 7919 + 1)
end

function request()
  n = n + 1
  local body = string.format(
    "table=useTrombel&idUser=bench-%d-%d&name=Runner+%d&avatar=Null&score=%d&country=US&win=%d&lose=0&fail=0",
    tid, n % 50000, n, math.random(0, 2000000), n % 2)
  return wrk.format("POST", "/PostScoreQX.php", {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end

-- wrk counts 4xx/5xx answers ("Error") as non-2xx; those must stay at 0.

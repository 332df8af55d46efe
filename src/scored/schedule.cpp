/*
 * Turns a JSON schedule into ready-made text records and finds the one that applies on a given
 * day. Load reads the file and hands it to Parse, which checks each record through ReadList and
 * the field helpers, then sorts by start day, the order InForce needs for its search. The helpers
 * report trouble by throwing Problem, which Parse catches and turns into nullopt with the reason
 * in error. One bad record refuses the whole schedule.
 */
#include "scored/schedule.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace scored {
namespace {
using nlohmann::json;

// Kinds count from 0, so 0 to 4 are accepted.
constexpr int kRewardKinds = 5;

// Opaque to the game but inside its record: no separators, nothing unprintable.
bool IsPlainText(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    // The unsigned type matters: where char is signed, the bytes of UTF-8 letters would be
    // negative, fall under 0x20 and be refused.
    for (unsigned char c : text)
        if (c <= 0x20 || c == ';' || c == ',' || c == 0x7f) return false;
    return true;
}

// Inside a record the wording follows a prefix: ReadList turns 'has no "item"' into 'missions
// record 2 has no "item"', counting from 0.
struct Problem {
    std::string what;
};

const json& Field(const json& record, const char* name) {
    // On a const json, operator[] with a missing key is undefined behaviour, so the name is
    // checked first.
    if (!record.contains(name)) throw Problem{std::string("has no \"") + name + "\""};
    return record[name];
}

std::string TextField(const json& record, const char* name, size_t maxBytes) {
    const json& value = Field(record, name);
    if (!value.is_string() || !IsPlainText(value.get<std::string>(), maxBytes))
        throw Problem{std::string("\"") + name + "\" must be a text without spaces, ';' or ','"};
    return value.get<std::string>();
}

int64_t NumberField(const json& record, const char* name, int64_t min, int64_t max) {
    const json& value = Field(record, name);
    // 2.0 is refused, because it parses as a float. A number just above the signed 64-bit range
    // turns negative in the conversion and fails the minimum, which no caller sets below 0.
    if (!value.is_number_integer() || value.get<int64_t>() < min || value.get<int64_t>() > max)
        throw Problem{std::string("\"") + name + "\" must be a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max)};
    return value.get<int64_t>();
}

template <class Build>
void ReadList(const json& root, const char* list, Build build, std::vector<std::pair<Schedule::Day, std::string>>& out) {
    if (!root.contains(list)) return;
    if (!root[list].is_array()) throw Problem{std::string("\"") + list + "\" must be a list"};
    size_t index = 0;
    for (const json& record : root[list]) {
        try {
            if (!record.is_object()) throw Problem{"must be an object"};
            std::string start = TextField(record, "start", 10);
            auto day = Schedule::ParseDay(start);
            if (!day) throw Problem{"\"start\" must be a date as YYYY-MM-DD"};
            // A mission becomes id, start, item, count, reward kind and reward amount, as in
            // "m1;2024-03-01;4;10;1;50".
            std::string text = TextField(record, "id", 64) + ";" + start + ";" + build(record);
            // InForce returns one record for a day, so two with the same start would leave the
            // choice open. Only this list is searched: a mission and a challenge may share a day.
            if (std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == *day; }))
                throw Problem{"starts on the same day as another record"};
            out.emplace_back(*day, std::move(text));
        } catch (const Problem& p) {
            throw Problem{std::string(list) + " record " + std::to_string(index) + " " + p.what};
        }
        ++index;
    }
}
}  // namespace

std::optional<Schedule::Day> Schedule::ParseDay(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // Catches what the digits alone let through: "2023-02-30" gives 2023, 2 and 30, which is no
    // real day.
    if (!date.ok()) return std::nullopt;
    return sys_days(date);
}

// The day changes at midnight UTC, not local time.
Schedule::Day Schedule::Today() { return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()); }

std::optional<Schedule> Schedule::Parse(std::string_view text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::vector<std::pair<Day, std::string>> missions, challenges;
    try {
        ReadList(
            root, "missions",
            [](const json& r) {
                return std::to_string(NumberField(r, "item", 0, 999)) + ";" +
                       std::to_string(NumberField(r, "count", 1, 1000000)) + ";" +
                       std::to_string(NumberField(r, "rewardKind", 0, kRewardKinds - 1)) + ";" +
                       std::to_string(NumberField(r, "rewardAmount", 1, 1000000));
            },
            missions);
        ReadList(
            root, "challenges",
            [](const json& r) {
                std::string word = TextField(r, "word", 64);
                int64_t kind = NumberField(r, "rewardKind", 0, kRewardKinds - 1);
                // At the largest rewardMin, 1000000, the one rewardMax left is 1000001.
                int64_t min = NumberField(r, "rewardMin", 0, 1000000);
                // The game draws from min up to max - 1, so max must lie above min.
                int64_t max = NumberField(r, "rewardMax", min + 1, 1000001);
                return word + ";" + std::to_string(kind) + ";" + std::to_string(min) + "," + std::to_string(max);
            },
            challenges);
    } catch (const Problem& p) {
        error = p.what;
        return std::nullopt;
    }
    Schedule schedule;
    for (auto& [day, record] : missions) schedule.missions_.push_back({day, std::move(record)});
    for (auto& [day, record] : challenges) schedule.challenges_.push_back({day, std::move(record)});
    auto byStart = [](const Record& a, const Record& b) { return a.start < b.start; };
    std::sort(schedule.missions_.begin(), schedule.missions_.end(), byStart);
    std::sort(schedule.challenges_.begin(), schedule.challenges_.end(), byStart);
    return schedule;
}

std::optional<Schedule> Schedule::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto schedule = Parse(text.str(), error);
    // Parse knows no file name, so it is put in front of the reason here.
    if (!schedule) error = file.string() + ": " + error;
    return schedule;
}

std::string Schedule::InForce(const std::vector<Record>& records, Day day) {
    // Finds the first record that starts after day; the one before it applies. With starts on the
    // 1st, 8th and 15th, the 10th finds the 15th and gives the record of the 8th. The last record
    // has no end. Before the first start, or with no records, the answer is empty.
    auto after = std::upper_bound(records.begin(), records.end(), day,
                                  [](Day d, const Record& r) { return d < r.start; });
    if (after == records.begin()) return {};
    return std::prev(after)->text;
}

}  // namespace scored

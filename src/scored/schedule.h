#pragma once
// Missions and challenges on offer: records with start dates, read from a JSON file. The offer on a day is
// the record with the latest start on or before it; it stays in force until the next record starts.
//
//   {"missions":   [{"id": "m1", "start": "2026-12-24", "item": 0, "count": 10,
//                    "rewardKind": 0, "rewardAmount": 500}],
//    "challenges": [{"id": "c1", "start": "2026-12-24", "word": "RUN",
//                    "rewardKind": 1, "rewardMin": 2, "rewardMax": 6}]}
//
// A mission is offered as "id;start;item;count;rewardKind;rewardAmount", a challenge as
// "id;start;word;rewardKind;rewardMin,rewardMax".
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scored {

class Schedule {
public:
    using Day = std::chrono::sys_days;

    // A schedule from JSON text; nullopt with the reason in `error` when anything in it is wrong.
    static std::optional<Schedule> Parse(std::string_view json, std::string& error);
    static std::optional<Schedule> Load(const std::filesystem::path& file, std::string& error);

    // The record in force on that day, or the empty text when none has started.
    std::string Mission(Day day) const { return InForce(missions_, day); }
    std::string Challenge(Day day) const { return InForce(challenges_, day); }
    size_t MissionCount() const { return missions_.size(); }
    size_t ChallengeCount() const { return challenges_.size(); }

    static Day Today();
    // "YYYY-MM-DD" to a day; nullopt for anything else, or a date that does not exist.
    static std::optional<Day> ParseDay(std::string_view text);

private:
    struct Record {
        Day start;
        std::string text;
    };

    static std::string InForce(const std::vector<Record>& records, Day day);

    std::vector<Record> missions_, challenges_;  // by start
};

}  // namespace scored

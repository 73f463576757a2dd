/*
 * Looks up results texts and writes dates for the player's language. ShownName and Format read the
 * MutilangManager table, while TodayLongDate takes the local calendar day and hands it with
 * Language to LongDate, whose result depends on its arguments alone.
 */
#include "results/ResultsText.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel::ResultsText {

std::string ShownName(const std::string& name) {
    const std::string key = "name_" + name;
    std::string shown = MutilangManager::GetMuti(key);
    // The key coming back unchanged is taken as a missing row, so the bare name is shown without
    // its name_ prefix.
    return shown == key ? name : shown;
}

std::string Format(const std::string& key, const std::string& arg) { return MutilangManager::GetMuti(key, {arg}); }

std::string Language() {
    const GameHost* host = GameHost::Current();
    return host != nullptr ? host->GetSettingData().language : std::string("cn");
}

std::string LongDate(std::string_view language, int year, int month, int day) {
    char buffer[64];
    if (language == "cn") {
        std::snprintf(buffer, sizeof buffer, "%d年%d月%d日", year, month, day);
    } else if (language == "en" && month >= 1 && month <= 12) {
        // Reached only for months 1 to 12, so month - 1 stays inside the array; an English date
        // with month 13 takes the numeric form below.
        static constexpr std::array<const char*, 12> months = {"January", "February", "March",     "April",   "May",      "June",
                                                               "July",    "August",   "September", "October", "November", "December"};
        std::snprintf(buffer, sizeof buffer, "%s %d, %d", months[static_cast<std::size_t>(month - 1)], day, year);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    }
    return buffer;
}

std::string TodayLongDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 become 2026 and 12.
    return LongDate(Language(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace varunel::ResultsText

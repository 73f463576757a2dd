#pragma once
// The game's facade over the analytics bridge: initialisation, events, item uses, level ends and the online
// parameters. Event calls before Init are dropped.

#include <string>
#include <vector>

namespace varunel {

class StatisticalSdkManager {
public:
    static std::string androidAppId;  // the service's application key (a build setting; empty by default)
    static std::string iosAppId;      // the same for phone builds of the other store; not used here
    static inline bool isInit = false;

    // Connects the bridge with the key and the running build's channel id, enables online parameters and
    // crash capture.
    static void Init();
    // Sends the elements joined with "/" as one event at the stage "@last".
    static void OnEvent(const std::vector<std::string>& msg);
    static void OnUse(const std::string& name, int count);
    static void EndLevel(const std::string& name);
    // Send nothing; kept for the callers that mark a level's start and score.
    static void StartLevel(const std::string& name);
    static void SetScore(const std::string& levelName, int score);
    // The online parameter's value, or "" when the service has none; read whether or not Init has run.
    static std::string GetOnLineConfig(const std::string& name);
};

}  // namespace varunel

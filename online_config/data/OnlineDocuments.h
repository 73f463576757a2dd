#pragma once
// The two online documents as records, and their readers.
//
// The version document: {"最新版本": {platform: version}, "最小版本": {platform: version},
// "更新内容": {language: {version: text}}, "更新路径": {platform: address}, "自定义参数": {...}}.
// The recommendation document: {"AllGames": {key: {"包名": package id, "多语言信息": {language: {field: text}},
// "应用图标地址": icon address, "下载地址": {platform: store address}}, ...}}; the apps' order is the order shown.
//
// Every value is taken as text (a string unchanged, a number in its decimal form). A member that is missing
// or of another kind stops the reading there with one error line naming the document and the member; what
// was read before stays in the record.

#include <string>

#include "online_config/data/OrderedDict.h"

namespace varunel::onlineconfig {

struct OnlineVersionInfo {
    OrderedDict<std::string> latestVersionDict;
    OrderedDict<std::string> minimumVersionDict;
    OrderedDict<OrderedDict<std::string>> updateDict;  // language → version → text
    OrderedDict<std::string> updatePathDict;
    OrderedDict<std::string> customedParamDict;
};

struct AppInfo {
    std::string packageName;
    OrderedDict<OrderedDict<std::string>> languageIntroDict;  // language → field ("name", "introduction") → text
    OrderedDict<std::string> downloadURLDict;                 // platform → store address
    std::string appIconURL;
};

struct MultiAppInfo {
    OrderedDict<AppInfo> appInfoDict;  // app key → app, in document order
};

// Fills `info` (fresh) from the version document; false when the reading stopped.
bool ReadVersionDocument(const std::string& text, OnlineVersionInfo& info);
// Fills `info` (fresh) from the recommendation document; false when the reading stopped (the failing app
// stays with what it had).
bool ReadRecommendDocument(const std::string& text, MultiAppInfo& info);

}  // namespace varunel::onlineconfig

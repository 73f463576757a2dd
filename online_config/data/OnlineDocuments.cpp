/*
 * Turns the text of each online document into a record. Both readers reset the record, parse the
 * text, then copy members in a fixed order through the DocumentValue helpers. Those throw from any
 * depth, so the first problem ends the whole reading in the reader's single catch, which logs it
 * and returns false. The order of the reads therefore decides what a partly filled record
 * contains.
 */
#include "online_config/data/OnlineDocuments.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "online_config/data/DocumentValue.h"

namespace varunel::onlineconfig {

namespace {

std::optional<Json> ParseObject(const std::string& text, const std::string& where) {
    std::string error;
    std::optional<Json> doc = ParseJson(text, &error);
    // Two failures share this message: text that does not parse, with the parser's reason added,
    // and valid JSON of another kind, such as an array.
    if (!doc || !doc->is_object()) {
        Log::Error(where + "不是 JSON 对象" + (error.empty() ? "" : "：" + error));
        return std::nullopt;
    }
    return doc;
}

}  // namespace

bool ReadVersionDocument(const std::string& text, OnlineVersionInfo& info) {
    // Resetting first means that even a failed reading leaves nothing from an earlier document.
    info = OnlineVersionInfo{};
    const std::string where = "版本文档";
    const std::optional<Json> doc = ParseObject(text, where);
    if (!doc) return false;
    // Copies one flat object of texts. It can throw DocumentError, so it must be called inside the
    // try block.
    auto readTexts = [&](const char* member, OrderedDict<std::string>& into) {
        ForEachText(MemberObject(*doc, member, where), where + " → \"" + member + "\"",
                    [&](const std::string& name, std::string value) { into.Set(name, std::move(value)); });
    };
    try {
        readTexts("最新版本", info.latestVersionDict);
        readTexts("最小版本", info.minimumVersionDict);
        const std::string updateWhere = where + " → \"更新内容\"";
        for (const auto& [language, texts] : MemberObject(*doc, "更新内容", where).items()) {
            // The language is added before its value is checked, so a language of the wrong kind
            // remains with no texts. The reference holds only until the next Set on `updateDict`,
            // which may move the items; the loop fetches a new one each time.
            OrderedDict<std::string>& perLanguage = info.updateDict.Set(language, {});
            if (!texts.is_object())
                throw DocumentError(updateWhere + " → \"" + language + "\" is " + JsonKindName(texts) + ", not an object");
            ForEachText(texts, updateWhere + " → \"" + language + "\"",
                        [&](const std::string& version, std::string value) { perLanguage.Set(version, std::move(value)); });
        }
        // If this member is missing, the versions and update texts already read stay, while the
        // paths and custom parameters are empty.
        readTexts("更新路径", info.updatePathDict);
        readTexts("自定义参数", info.customedParamDict);
    } catch (const DocumentError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

bool ReadRecommendDocument(const std::string& text, MultiAppInfo& info) {
    info = MultiAppInfo{};
    const std::string where = "推荐文档";
    const std::optional<Json> doc = ParseObject(text, where);
    if (!doc) return false;
    try {
        const Json& games = MemberObject(*doc, "AllGames", where);
        for (const auto& [key, entry] : games.items()) {
            // Added before anything is checked, so a failing app stays in the record. If the third
            // app fails, the first two are complete and later ones are absent. The inner loops
            // must not add to `appInfoDict`, or this reference could dangle.
            AppInfo& app = info.appInfoDict.Set(key, {});
            // Only the message shortens the key; the record keeps it whole.
            const std::string appWhere = where + " → \"AllGames\" → \"" + key.substr(0, 80) + "\"";
            if (!entry.is_object()) throw DocumentError(appWhere + " is " + JsonKindName(entry) + ", not an object");
            // The four members are looked up before any is copied, so an app without "下载地址" gets
            // no language texts either.
            std::string packageName = MemberText(entry, "包名", appWhere);
            const Json& languages = MemberObject(entry, "多语言信息", appWhere);
            std::string iconUrl = MemberText(entry, "应用图标地址", appWhere);
            const Json& addresses = MemberObject(entry, "下载地址", appWhere);
            for (const auto& [language, fields] : languages.items()) {
                OrderedDict<std::string>& texts = app.languageIntroDict.Set(language, {});
                const std::string languageWhere = appWhere + " → \"多语言信息\" → \"" + language.substr(0, 40) + "\"";
                if (!fields.is_object()) throw DocumentError(languageWhere + " is " + JsonKindName(fields) + ", not an object");
                ForEachText(fields, languageWhere, [&](const std::string& field, std::string value) { texts.Set(field, std::move(value)); });
            }
            // Addresses go straight into the record: a bad value for the second platform leaves
            // the first one stored.
            ForEachText(addresses, appWhere + " → \"下载地址\"",
                        [&](const std::string& platform, std::string address) { app.downloadURLDict.Set(platform, std::move(address)); });
            // Assigned last, so an app that failed above has neither an icon address nor a package
            // name, even if some of its language texts were stored.
            app.appIconURL = std::move(iconUrl);
            app.packageName = std::move(packageName);
        }
    } catch (const DocumentError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

}  // namespace varunel::onlineconfig

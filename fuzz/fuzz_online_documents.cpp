// Arbitrary text as the downloaded version document and as the recommendation document, read the way the
// online configuration reads them, and arbitrary version texts.
//
// Checked beyond "no crash": a version number read from any text turns back into a text that reads as the
// same number, and every app read from any document maps to an icon file inside the icon folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/base/Log.h"
#include "online_config/data/LocalFileStorePath.h"
#include "online_config/data/OnlineDocuments.h"
#include "online_config/data/VersionText.h"

namespace {

using namespace varunel;
using namespace varunel::onlineconfig;

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    FuzzedDataProvider input(data, size);
    const std::string version = input.ConsumeRandomLengthString(64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    if (const std::optional<int> number = Expand::StringToNumberVersion(version))
        Check(Expand::StringToNumberVersion(Expand::NumberToStringVersion(*number)) == number);

    OnlineVersionInfo versions;
    (void)ReadVersionDocument(text, versions);
    for (const auto& [language, texts] : versions.updateDict)
        for (const auto& [versionText, note] : texts) (void)Expand::StringToNumberVersion(versionText);

    MultiAppInfo apps;
    (void)ReadRecommendDocument(text, apps);
    const std::filesystem::path folder = LocalFileStorePath::IconFolder().parent_path();
    for (const auto& [key, app] : apps.appInfoDict) {
        for (const auto& [language, fields] : app.languageIntroDict) {
            if (const std::string* name = fields.Find("name")) Check(LocalFileStorePath::IconFile(*name).parent_path() == folder);
        }
    }
    return 0;
}

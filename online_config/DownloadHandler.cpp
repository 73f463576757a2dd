/*
 * Downloads an icon, checks that it decodes, writes it to the cache and only then calls back. Each
 * request runs as its own coroutine, and a failure at any stage is logged and ends that coroutine
 * without the callback, so callers hear only of success. Init creates the folder the icons are
 * written to.
 */
#include "online_config/DownloadHandler.h"

#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "online_config/data/LocalFileStorePath.h"
#include "online_config/OnlineConfigExpand.h"

namespace varunel::onlineconfig {

void DownloadHandler::Init() {
    std::error_code ec;
    std::filesystem::create_directories(LocalFileStorePath::OnlineConfigRootPath(), ec);
    std::filesystem::create_directories(LocalFileStorePath::IconFolder(), ec);
    if (ec) Log::Error("在线配置：无法创建图标目录 " + LocalFileStorePath::IconFolder().string() + "：" + ec.message());
}

void DownloadHandler::MultiAppRecommend_DownloadIconFromServer(const std::string& fileURL, const std::string& appName,
                                                              VoidByteFunction OnDownloadFinish) {
    RunTask(DownloadIcon(fileURL, appName, std::move(OnDownloadFinish)), "DownloadHandler.DownloadIcon");
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle after the first co_await.
Task<> DownloadHandler::DownloadIcon(std::string fileURL, std::string appName, VoidByteFunction OnDownloadFinish) {
    WebRequest request = WebRequest::Get(fileURL, iconLimits);
    co_await request;
    const WebRequestResult result = request.result();
    if (result == WebRequestResult::ConnectionError || result == WebRequestResult::ProtocolError ||
        result == WebRequestResult::DataProcessingError) {
        Log::Error(request.error() + "\n出错的URL为：" + fileURL.substr(0, 500));
        co_return;
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(request.data().data());
    const std::vector<std::uint8_t> bytes(first, first + request.data().size());
    // The decoded sprite is thrown away: decoding serves purely as a test before the bytes reach
    // the cache.
    if (!Expand::GetSpriteFromBytes(bytes, "icon " + fileURL.substr(0, 200))) {
        Log::Error("图标无法解码，未写入缓存\n出错的URL为：" + fileURL.substr(0, 500));
        co_return;
    }
    const std::filesystem::path file = LocalFileStorePath::IconFile(appName);
    std::string error;
    if (!WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        Log::Error("图标无法写入 " + file.string() + "：" + error);
        co_return;
    }
    // The file is complete by now, so a callback may read it from disk. The prefetch passes an
    // empty function, and calling that would throw.
    if (OnDownloadFinish) OnDownloadFinish(bytes);
}

}  // namespace varunel::onlineconfig

// Table chat and voice clips on the game-room channel.
#include <algorithm>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "online/ChannelJson.h"
#include "online/ChannelServices.h"
#include "online/SocketServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/Base64.h"
#include "platform/network/Downloader.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/Url.h"
#include "ui/ScreenLogLayer.h"

namespace {

constexpr int kLogInfo = 8;
constexpr int kVoiceClipType = 2;
// Stands in for a sender's room player id when the abuse notice is passed to the message listener.
constexpr int kAbuseRoomPlayerId = -303;
// Used in both the header and the body of the upload, which must agree. The body's delimiters
// begin with two hyphens, which standard base64 text does not contain.
constexpr const char* kUploadBoundary = "XqgClvGpbnTcrlpzfm3BR6ZJibFkKn9tV";

// Everyone passes under the All setting, and under Buddies only a sender found in the list. Any
// other value, including one not known here, admits nobody.
bool admits(int preference, int sender, const std::vector<int>& friends) {
    if (preference == ChatPrefrencesAll) return true;
    if (preference == ChatPrefrencesBuddies) return std::find(friends.begin(), friends.end(), sender) != friends.end();
    return false;
}

}  // namespace

// Both sides must agree, and both are checked against the local list of friends' room player ids.
// With friends {7} and the local setting All, a sender 9 who allows only buddies is refused, while
// 7 passes.
bool SocketServerHandler::validateSenderIdAsPerChatPrivacy(int senderRoomPlayerId, int senderPreference) const {
    return admits(chatPreference, senderRoomPlayerId, friendsRoomIds) &&
           admits(senderPreference, senderRoomPlayerId, friendsRoomIds);
}

void SocketServerHandler::sendGroupChatMessage(const std::string& text) {
    emit("message", JsonObjectText()
                        .add("room_id", roomId)
                        .add("player_id", roomPlayerId)
                        .add("access_token", accessToken_)
                        .add("user_name", UserDefaultManager::getInstance()->getPlayerName())
                        .add("message", text)
                        .add("chat_preference", chatPreference)
                        .str());
}

void SocketServerHandler::onNewMessageReceived(const std::string& data) {
    if (!VNDataManager::getInstance()->isItInGameScene()) return;
    rapidjson::Document doc;
    std::string error;
    if (!channeljson::parseObject(data, doc, error)) {
        ScreenLogLayer::log(kLogInfo, "new_message refused: %s", error.c_str());
        return;
    }
    const int sender = static_cast<int>(channeljson::readInt(doc, "player_id"));
    std::string name = channeljson::readString(doc, "user_name");
    const std::string message = channeljson::readString(doc, "message");
    const std::string messageId = channeljson::readString(doc, "message_id");
    const int preference = static_cast<int>(channeljson::readInt(doc, "chat_preference"));
    const long long type = channeljson::readInt(doc, "message_type");

    // Checked before the kind of message is looked at, so the privacy settings hold for voice
    // clips as well as text.
    if (!validateSenderIdAsPerChatPrivacy(sender, preference)) return;
    // For a voice clip the message text is its address. With audio broadcasts switched off the
    // clip goes on to the text path, where an https address is dropped.
    if (type == kVoiceClipType && UserDefaultManager::getInstance()->isBroadCastAudioEnable()) {
        // Only at the table, and never the local player's own clip.
        if (!tableLink_.seatOfRoomPlayer) return;
        // The table answers 0 for the local player and for an id without a seat, so both are left
        // out.
        if (tableLink_.seatOfRoomPlayer(sender) == 0) return;
        downloadAudioFromUrlPath(message, sender);
        return;
    }
    if (!groupMessageListener) return;
    // Text that starts with an https address is not shown, whatever its message type.
    if (message.rfind("https://", 0) == 0) return;
    if (sender == roomPlayerId) name = "You";
    auto listener = groupMessageListener;
    listener(name, message, messageId, sender);
}

// The payload is not read. The notice takes the same path as a chat message, with fixed text and
// no sender name.
void SocketServerHandler::onAbuseWordReceived(const std::string&) {
    if (!groupMessageListener) return;
    auto listener = groupMessageListener;
    listener("", "abuse word", "abuse", kAbuseRoomPlayerId);
}

std::string SocketServerHandler::getBasicAudioPath() {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "Audios/";
    // Created on demand, so callers can write there straight away. The path ends in a slash, and
    // they append a bare file name.
    if (!files->isDirectoryExist(path)) files->createDirectory(path);
    return path;
}

// The address comes from a chat message, so it is parsed and its host compared whole: a longer
// host that merely begins with the server's name is refused. With no server host set, every
// address is refused.
bool SocketServerHandler::isAcceptableClipUrl(const std::string& url) const {
    engine::network::Url parsed;
    if (!engine::network::Url::parse(url, parsed) || parsed.scheme != "https") return false;
    const std::string host = ChannelServices::getInstance()->serverHost();
    return !host.empty() && parsed.host == host;
}

void SocketServerHandler::downloadAudioFromUrlPath(const std::string& url, int senderRoomPlayerId) {
    if (!tableLink_.seatOfRoomPlayer) return;
    const int seat = tableLink_.seatOfRoomPlayer(senderRoomPlayerId);
    // The seat is one digit in the file names.
    if (seat <= 0 || seat > 9) return;
    if (!isAcceptableClipUrl(url)) {
        ScreenLogLayer::log(kLogInfo, "voice clip refused: %s", engine::network::Url::redacted(url).c_str());
        return;
    }
    // There is one download file per seat: seat 3 uses audioFromUrl3.mp3, and its next clip uses
    // the same name.
    const std::string target = getBasicAudioPath() + "audioFromUrl" + std::to_string(seat) + ".mp3";
    const std::uint64_t key = nextDownload_++;
    auto downloader = std::make_unique<engine::network::Downloader>();
    engine::network::Downloader* raw = downloader.get();
    // The channel owns the downloader and so its callbacks. A shared pointer captured in them
    // would form a cycle and keep both alive.
    std::weak_ptr<SocketServerHandler> weak = weak_from_this();
    raw->onProgress = [weak, key](const engine::network::Downloader::Task& task, long long received, long long) {
        auto self = weak.lock();
        // A clip of exactly 4194304 bytes is still allowed; one byte more cancels it.
        if (!self || received <= kMaxClipBytes) return;
        ScreenLogLayer::log(kLogInfo, "%s", "voice clip too large: dropped");
        auto it = self->downloads_.find(key);
        // Cancelled before finishDownload, which takes the downloader out of the map. The lookup
        // allows for an entry that has already been removed.
        if (it != self->downloads_.end()) it->second->cancel(task.id);
        self->finishDownload(key);
    };
    raw->onSuccess = [weak, key, seat](const engine::network::Downloader::Task& task) {
        auto self = weak.lock();
        if (!self) return;
        // The file is decoded and played before the download is retired; both happen within this
        // notification.
        self->onAudioDownloaded(task.storagePath, seat);
        self->finishDownload(key);
    };
    raw->onError = [weak, key](const engine::network::Downloader::Task&, const std::string&) {
        if (auto self = weak.lock()) self->finishDownload(key);
    };
    // Stored before the download starts, so a notification raised during the start finds its
    // entry. The raw pointer stays valid, because moving the unique pointer does not move the
    // downloader.
    downloads_[key] = std::move(downloader);
    raw->download(url, target);
}

void SocketServerHandler::finishDownload(std::uint64_t key) {
    auto it = downloads_.find(key);
    // A key already removed is ignored, so a second end notice for one download does nothing.
    if (it == downloads_.end()) return;
    // Freed on a later frame: we may be inside one of its own notifications.
    std::shared_ptr<engine::network::Downloader> done(std::move(it->second));
    downloads_.erase(it);
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([done]() {});
}

void SocketServerHandler::onAudioDownloaded(const std::string& storagePath, int seat) {
    auto* files = engine::FileUtils::getInstance();
    const std::string content = files->getStringFromFile(storagePath);
    // Checks the finished file as well, since the progress limit depends on notifications having
    // come. The limit applies to the base64 text, where four characters carry three bytes, so the
    // decoded audio is at most about 3 MB.
    if (content.size() > static_cast<std::size_t>(kMaxClipBytes)) return;
    std::vector<unsigned char> decoded;
    // The downloaded file holds base64 text, not audio. Empty content is dropped along with text
    // that does not decode.
    if (!engine::network::Base64::decode(content, decoded) || decoded.empty()) {
        ScreenLogLayer::log(kLogInfo, "%s", "voice clip without base64 content: dropped");
        return;
    }
    // Written under a name of its own, such as 3decodedAudio.mp3 for seat 3, so the download file
    // is not overwritten. It is played only once the write has succeeded.
    const std::string output = getBasicAudioPath() + std::to_string(seat) + "decodedAudio.mp3";
    if (!files->writeDataToFile(engine::Data(std::move(decoded)), output)) {
        ScreenLogLayer::log(kLogInfo, "%s", "voice clip could not be written");
        return;
    }
    VNSoundManager::getInstance()->playRecordedAudio(output);
}

// Only builds the request and sends nothing. The identity and chat setting go in the address and
// the clip in a multipart body.
engine::network::HttpRequest SocketServerHandler::buildAudioUploadRequest(const std::string& fileBytes) const {
    const ChannelServices* services = ChannelServices::getInstance();
    engine::network::HttpRequest request;
    request.method = engine::network::HttpRequest::Method::Post;
    request.url = services->restBase() + "applicationKey=" + ::urlencode(services->serverApplicationKey()) +
                  "&user_id=" + std::to_string(userId) + "&access_token=" + ::urlencode(accessToken_) +
                  "&room_id=" + std::to_string(roomId) + "&room_user_id=" + std::to_string(roomPlayerId) +
                  "&chat_preference=" + std::to_string(chatPreference) + "&methodName=room.sendAudioFile";
    const std::string boundary = kUploadBoundary;
    // The stored setting wins; the built-in value is used when there is none.
    const std::string postmanToken =
        engine::UserDefault::getInstance()->getStringForKey(kPostmanTokenKey, kDefaultPostmanToken);
    request.headers = {"Postman-Token: " + postmanToken, "Cache-Control: no-cache",
                       "Content-Type: multipart/form-data; boundary=" + boundary};
    // The line breaks are part of the multipart format: an empty line ends the part's headers, and
    // the last delimiter closes with two more hyphens. The clip goes in as base64 text, the form
    // onAudioDownloaded expects from a downloaded clip.
    request.body = "\r\n--" + boundary + "\r\n" +
                   "Content-Disposition: form-data; name=\"audio_file\"; filename=\"MyRecordedAudio.mp3\"\r\n" +
                   "Content-Type: audio/mpeg\r\n\r\n" + engine::network::Base64::encode(fileBytes) + "\r\n\r\n--" +
                   boundary + "--\r\n";
    request.tag = "room.sendAudioFile";
    return request;
}

void SocketServerHandler::sendAudioRecording() {
    // The host reports a new recording on its own thread: hop to the main one.
    std::weak_ptr<SocketServerHandler> weak = weak_from_this();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([weak]() {
        // The recording's path is read when this runs on the main thread, not when the host
        // reports it. If the channel has gone by then, nothing is uploaded.
        if (auto self = weak.lock()) self->uploadRecording(VNDataManager::getInstance()->getRecordedAudioPath());
    });
}

void SocketServerHandler::voiceClipNotSent(const char* why) {
    ScreenLogLayer::log(kLogInfo, "%s", why);
    // The host has already said the recording was handed over: a clip that
    // never reached the table must not pass for sent.
    if (tableLink_.voiceClipNotSent) {
        // Copied first, because the table may clear its link while the function runs.
        auto tell = tableLink_.voiceClipNotSent;
        tell();
    }
}

void SocketServerHandler::uploadRecording(const std::string& path) {
    // Checked before the file is read, since without a base address there is nowhere to send it.
    if (ChannelServices::getInstance()->restBase().empty()) {
        voiceClipNotSent("voice clip upload: no server host set");
        return;
    }
    auto* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (path.empty() || full.empty() || !files->isFileExist(full)) {
        voiceClipNotSent("voice clip upload: no recorded file");
        return;
    }
    engine::network::HttpRequest request = buildAudioUploadRequest(files->getStringFromFile(full));
    request.owner = this;
    std::weak_ptr<SocketServerHandler> weak = weak_from_this();
    // The reply may outlive the channel, so it holds a weak pointer. A refusal then is only
    // logged, as there is no table left to tell; an accepted upload is silent.
    request.callback = [weak](const engine::network::HttpResponse& response) {
        if (isValidResponse(&response)) return;
        const char* why = "voice clip upload refused";
        if (auto self = weak.lock()) {
            self->voiceClipNotSent(why);
        } else {
            ScreenLogLayer::log(kLogInfo, "%s", why);
        }
    };
    engine::network::HttpClient::getInstance()->sendImmediate(std::move(request));
}

// A reply must pass every check in turn: HTTP status, a JSON object as body, the response code,
// the info text and the message value. Missing fields do not refuse it by themselves.
bool SocketServerHandler::isValidResponse(const engine::network::HttpResponse* response) {
    if (!response) return false;
    // Statuses 0 and -1 count as failure along with 400 to 599. Others, such as 302, go on and are
    // judged by their body.
    if (response->status == 0 || response->status == -1 || (response->status >= 400 && response->status <= 599)) {
        return false;
    }
    rapidjson::Document doc;
    std::string error;
    // Not JSON is judged first: an HTML error page must not be read as an object.
    if (!channeljson::parseObject(response->body, doc, error)) return false;
    const long long code = channeljson::readInt(doc, "responseCode");
    // The server can report failure in the body even when the HTTP status is a good one, so these
    // codes are checked separately.
    if (code == 500 || code == 207 || code == 204) return false;
    auto info = doc.FindMember("responseInfo");
    if (info != doc.MemberEnd() && info->value.IsString() &&
        std::string(info->value.GetString()) == "The auth token in invalid") {
        return false;
    }
    auto msg = doc.FindMember("responseMsg");
    // Only the boolean false refuses; an object, a string or no responseMsg at all is accepted.
    if (msg != doc.MemberEnd() && msg->value.IsBool() && !msg->value.GetBool()) return false;
    return true;
}

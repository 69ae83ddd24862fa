/*
 * Builds the game server's addresses, sends the requests and decides whether a reply may be used.
 * A request first passes mayRequest, which needs a host and an open network gate, and then goes
 * out with a handler bound to it. Handlers use judge to parse the body and filter out failures,
 * and judge itself raises the server alerts. The gate closes for a time after a network change and
 * reopens when someone asks after the window has passed, without a timer. Polling runs on the
 * scheduler and shares the request-status slots with the alert path.
 */
#include "online/ServerHandler.h"

#include <chrono>
#include <cmath>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ReplyReader.h"
#include "online/ServerAlerts.h"
#include "online/UrlEncode.h"
#include "ui/ScreenServices.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

ServerHandler* ServerHandler::getInstance() {
    // The static is still being initialised while registerServices runs, so nothing called from
    // there may come back to getInstance.
    static ServerHandler* instance = [] {
        auto* handler = new ServerHandler();
        handler->registerServices();
        return handler;
    }();
    return instance;
}

void ServerHandler::registerServices() {
    // The game data opens the chat inbox through us, the settings store
    // sends the reconciled name through us, and the pop-up's countdown reads
    // the network-changed window.
    VNDataManager::ServerSignIn signIn;
    // These closures hold a plain pointer to the client, so it must outlive the services that keep
    // them. The instance is never deleted here.
    signIn.userId = [this] { return userId; };
    signIn.login = [this](const std::string& googleId, const std::string& name, std::function<void(bool)> done) {
        loginToServer(googleId, std::move(done), name);
    };
    VNDataManager::getInstance()->setServerSignIn(std::move(signIn));
    UserDefaultManager::getInstance()->setServerNameUpdate(
        [this](const std::string& name) { updatePlayerDetail(nullptr, name, 0, 0, 0, 0, 0, false); });
    ScreenServices::getInstance()->networkChangedSecondsLeft = [this] { return getRemainDurationForNetworkChanged(); };
}

ServerHandler::ServerHandler() { reloadSettings(); }

// Values go to the store and are read back from it, so both ways of changing settings end in
// reloadSettings. Requests already sent keep the address they were built with.
void ServerHandler::configure(const std::string& host, int port, const std::string& applicationKey) {
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(kHostKey, host);
    store->setIntegerForKey(kPortKey, port);
    store->setStringForKey(kApplicationKeyKey, applicationKey);
    reloadSettings();
}

void ServerHandler::reloadSettings() {
    auto* store = engine::UserDefault::getInstance();
    host_ = store->getStringForKey(kHostKey, "");
    port_ = store->getIntegerForKey(kPortKey, 0);
    applicationKey_ = store->getStringForKey(kApplicationKeyKey, "");
}

// The leading colons pick the free function; without them this method would call itself without
// end.
std::string ServerHandler::urlencode(const std::string& text) { return ::urlencode(text); }

std::string ServerHandler::getBaseUrl() const {
    std::string url = "https://" + host_;
    // Port 8443 adds ":8443", while 0 or 70000 adds nothing and leaves the default HTTPS port.
    if (port_ > 0 && port_ <= 65535) url += ":" + std::to_string(port_);
    return url + kPath + "?";
}

// The address ends in a complete parameter, so whatever is appended must begin with "&".
std::string ServerHandler::getBasicUrl() const {
    // The token is encoded: one holding '&', '+', '=' or '%' would
    // otherwise break every address.
    return getBaseUrl() + "applicationKey=" + ::urlencode(applicationKey_) +
           "&user_id=" + std::to_string(userId) + "&access_token=" + ::urlencode(accessToken);
}

// --- sending ---

bool ServerHandler::mayRequest(const char* method) {
    if (host_.empty()) {
        engine::log("ServerHandler: %s not sent, no game server host is set", method);
        return false;
    }
    if (networkStatus == NetworkCurrentStatusChanged) {
        // No timer reopens the gate, so the first request after the window has to do it itself
        // before the status is tested again.
        expireNetworkChange();
        if (networkStatus == NetworkCurrentStatusChanged) return false;
    }
    return true;
}

void ServerHandler::send(const std::string& url, const char* method, Ticket ticket, Handler handler) {
    HttpRequest request;
    request.url = url;
    request.tag = method;
    request.owner = this;
    // The ticket travels inside the closure and leads the handler to the callbacks of this
    // request. The response is lent for the duration of the call, so a handler must not keep the
    // pointer.
    request.callback = [this, ticket, handler](const HttpResponse& response) { (this->*handler)(ticket, &response); };
    HttpClient::getInstance()->sendImmediate(std::move(request));
}

// For replies whose handler needs no ticket, because no caller's callback has to be found.
void ServerHandler::sendUnticketed(const std::string& url, const char* method,
                                   void (ServerHandler::*handler)(const HttpResponse*)) {
    HttpRequest request;
    request.url = url;
    request.tag = method;
    request.owner = this;
    request.callback = [this, handler](const HttpResponse& response) { (this->*handler)(&response); };
    HttpClient::getInstance()->sendImmediate(std::move(request));
}

// --- the validity judge ---

bool ServerHandler::isValidResponse(const HttpResponse* response) {
    // The parsed body is thrown away, but judge still acts on it: a reply with code 204 or 207
    // raises the alert from here too.
    rapidjson::Document document;
    return judge(response, document);
}

bool ServerHandler::judge(const HttpResponse* response, rapidjson::Document& document) {
    if (response == nullptr) return false;
    if (response->status == 0 || response->status == -1) return false;
    // Transport failures and HTTP errors end before the body is read, so a response code inside
    // such a body raises no alert.
    if (response->status >= 400 && response->status <= 599) return false;
    VNGameUtility::getResponseBuffer(response->body.data(), response->body.size(), document);
    if (document.HasParseError() || !document.IsObject()) return false;
    const rapidjson::Value* code = reply::member(&document, "responseCode");
    if (code == nullptr) return false;
    // A missing code rejects the reply, but one that is not a 32-bit integer counts as 0 and goes
    // on to the checks below. Other codes, such as 237 or 333, also pass, so a handler that cares
    // about them must read them itself.
    const int responseCode = code->IsInt() ? code->GetInt() : 0;
    if (responseCode == 500) return false;
    if (responseCode == 207 || responseCode == 204) {
        onServerAlert(responseCode);
        return false;
    }
    if (reply::getString(&document, "responseInfo") == kAuthTokenInvalid) return false;
    const rapidjson::Value* msg = reply::member(&document, "responseMsg");
    // Only a boolean false rejects the reply. A missing message, or one of another type such as a
    // string, is accepted.
    return !(msg != nullptr && msg->IsBool() && !msg->GetBool());
}

void ServerHandler::onServerAlert(int code) {
    // Both slots go idle so that startListeningForNotification is not turned away by its status
    // check later.
    requestStatus[ServerRequestTypeNotification] = ServerRequestStatusIdle;
    requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusIdle;
    ServerAlerts::getInstance()->showServerAlert(code);
}

void ServerHandler::setRequestStatus(ServerRequestType type, ServerRequestStatus status) {
    // The array has two slots, so another value cast to the enum must not be used as an index.
    if (type == ServerRequestTypeNotification || type == ServerRequestTypeSignIn) requestStatus[type] = status;
}

// --- the network-changed gate ---

double ServerHandler::wallClock() {
    using namespace std::chrono;
    // System time in seconds, which the user or the device can move in either direction; the
    // countdown allows for that.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void ServerHandler::expireNetworkChange() {
    if (networkStatus != NetworkCurrentStatusChanged) return;
    // The comparison is strict: with a change at 100 and a window of 45, the gate is still closed
    // at 145 and opens just after. Code that reads networkStatus directly sees the old value until
    // this has run.
    if (wallClock() - networkChangedAt > networkChangeWindow) networkStatus = NetworkCurrentStatusNormal;
}

bool ServerHandler::isNetworkChanged(bool) {
    expireNetworkChange();
    return networkStatus == NetworkCurrentStatusChanged;
}

void ServerHandler::onNetworkChanged() {
    // The time is set before the pop-up is asked for, because that call checks for expiry and an
    // old time would reopen the gate at once. Another change during the window starts it afresh.
    networkChangedAt = wallClock();
    networkStatus = NetworkCurrentStatusChanged;
    showNetworkChangedPopup();
}

int ServerHandler::getRemainDurationForNetworkChanged() {
    expireNetworkChange();
    if (networkStatus != NetworkCurrentStatusChanged) return 0;
    // Whole seconds are counted down: 10.7 s into a window of 45 gives 35. If the clock was set
    // back, the elapsed time is negative and is taken as 0, so the result never exceeds the
    // window.
    const double elapsed = std::floor(wallClock() - networkChangedAt);
    const int left = networkChangeWindow - static_cast<int>(elapsed < 0 ? 0 : elapsed);
    return left < 0 ? 0 : left;
}

void ServerHandler::showNetworkChangedPopup() {
    expireNetworkChange();
    if (networkStatus != NetworkCurrentStatusChanged) return;
    ServerAlerts::getInstance()->showNetworkChanged(getRemainDurationForNetworkChanged());
}

// --- notification polling ---

void ServerHandler::startListeningForNotification() {
    // A second start while polling is marked as running does nothing, so the timer is not reset.
    if (requestStatus[ServerRequestTypeNotification] != ServerRequestStatusIdle) return;
    requestStatus[ServerRequestTypeNotification] = ServerRequestStatusRunning;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // A server alert marks the slot idle without removing the timer, so an earlier one may still
    // be scheduled under this key.
    scheduler->unschedule(kPollKey, this);
    scheduler->schedule([this](float dt) { autoRequestForNotifications(dt); }, this, kPollInterval,
                        engine::Scheduler::kRepeatForever, kPollInterval, false, kPollKey);
}

void ServerHandler::stopListeningForNotification() {
    requestStatus[ServerRequestTypeNotification] = ServerRequestStatusIdle;
    engine::Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
}

void ServerHandler::autoRequestForNotifications(float) {
    // Each test skips just this tick; the timer keeps running, so polling picks up again when the
    // conditions hold. An id of -1 is the starting value and keeps polling quiet until another is
    // set.
    if (networkStatus != NetworkCurrentStatusNormal) return;
    if (!VNGameUtility::checkIsNetworkAvailable()) return;
    if (lastNotificationId == -1) return;
    getNotifications(lastNotificationId);
}

// --- the online check ---

void ServerHandler::getIsOnline(float) {
    // A refused check returns before the state is touched and sends no event.
    if (!mayRequest("online check")) return;
    if (onlineCheckState == 1) return;
    // State 1 marks a check under way and makes further calls return until the reply handler or
    // the offline branch below changes it.
    onlineCheckState = 1;
    if (!VNGameUtility::checkIsNetworkAvailable()) {
        onlineCheckState = 3;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kOnlineStatusEvent);
        return;
    }
    // The check asks for the root of the host, not the request path, so no key, user id or token
    // is sent.
    std::string url = "https://" + host_;
    if (port_ > 0 && port_ <= 65535) url += ":" + std::to_string(port_);
    sendUnticketed(url + "/", "online check", &ServerHandler::onIsOnlineResponse);
}

void ServerHandler::onIsOnlineResponse(const HttpResponse* response) {
    // A good answer ends the check too (state 0), so it can run again.
    onlineCheckState = 0;
    rapidjson::Document document;
    if (response == nullptr || response->status == 0 || response->status == -1 ||
        (response->status >= 400 && response->status <= 599)) {
        onlineCheckState = 3;
    } else {
        VNGameUtility::getResponseBuffer(response->body.data(), response->body.size(), document);
        // Reading the code before the parse check works because getInt returns 0 for a body that
        // is not an object. An unreadable body or code 500 ends in state 3, and 207 in state 2.
        // This path does not go through judge, so it raises no alert.
        const int code = reply::getInt(&document, "responseCode");
        if (document.HasParseError() || !document.IsObject() || code == 500) onlineCheckState = 3;
        else if (code == 207) onlineCheckState = 2;
    }
    // Sent last, so a listener that reads onlineCheckState finds the outcome already in place.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kOnlineStatusEvent);
}

// Each call makes a separate record, so changing one handed to a callback does not affect another.
ServerHandler::BuddyPtr ServerHandler::newRecord() { return std::make_shared<BuddyDetail>(); }

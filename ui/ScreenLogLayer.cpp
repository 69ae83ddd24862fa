/*
 * Prints formatted log lines and mirrors them as labels on an overlay. log() formats, cleans and
 * filters a line, then hands it to the shared layer, which stores text only; the labels are made
 * later, in the scheduled updateLines, which also drops old lines. One mutex guards which layer is
 * shared, another the layer's lines and settings. Where both are held, the shared one is taken
 * first, so code that holds a layer's own mutex must not call log().
 */
#include "ui/ScreenLogLayer.h"

#include <chrono>
#include <cstdarg>
#include <cctype>
#include <cstdio>

#include "platform/engine/Color.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/Utf8.h"

namespace {

// Not recursive: code running under it must not call log(), setShared() or getShared() on the same
// thread.
std::mutex g_sharedMutex;
ScreenLogLayer* g_shared = nullptr;

// What the application sets; used while no log layer is attached.
constexpr int kDefaultMask = 31;

const char* const kRequestPath = "/V3/PHP/rest.php?";

// Removes the first "scheme://host/V3/PHP/rest.php?" of the line.
void stripRequestPrefix(std::string& line) {
    const std::size_t path = line.find(kRequestPath);
    if (path == std::string::npos) return;
    const std::size_t scheme = line.rfind("://", path);
    if (scheme == std::string::npos) return;
    // The host between "://" and the path holds no blank and no '/'.
    for (std::size_t i = scheme + 3; i < path; ++i) {
        if (line[i] == '/' || line[i] == ' ') return;
    }
    std::size_t start = scheme;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(line[start - 1]))) --start;
    // The cut runs from the scheme's first letter through the '?', so GET, the address and a=1
    // shrink to "GET a=1".
    line.erase(start, path + std::char_traits<char>::length(kRequestPath) - start);
}

// Replaces every value of name in "name=value" (to '&' or a blank) and in
// "\"name\":\"value\"" forms by "***".
void redact(std::string& line, const std::string& name) {
    const std::string query = name + "=";
    for (std::size_t at = line.find(query); at != std::string::npos; at = line.find(query, at)) {
        const std::size_t value = at + query.size();
        std::size_t end = value;
        // A quote or newline ends the value as well, so an address quoted inside a longer line
        // loses the value alone: "access_token=abc&x=1" becomes "access_token=***&x=1".
        while (end < line.size() && line[end] != '&' && line[end] != ' ' && line[end] != '"' &&
               line[end] != '\n')
            ++end;
        line.replace(value, end - value, "***");
        // Going on after the mask is what ends the loop; searching from the same place would find
        // this name again for ever.
        at = value + 3;
    }
    const std::string json = "\"" + name + "\":\"";
    for (std::size_t at = line.find(json); at != std::string::npos; at = line.find(json, at)) {
        const std::size_t value = at + json.size();
        std::size_t end = value;
        while (end < line.size() && line[end] != '"') {
            // A backslash and the character after it are passed as a pair, so an escaped quote
            // does not end the value early.
            if (line[end] == '\\' && end + 1 < line.size()) ++end;
            ++end;
        }
        line.replace(value, end - value, "***");
        at = value + 3;
    }
}

}  // namespace

ScreenLogLayerMessage::ScreenLogLayerMessage(ScreenLogLayer* layer_, int level_, std::string text_,
                                             std::int64_t createdMs_)
    : layer(layer_), level(level_), text(std::move(text_)), createdMs(createdMs_) {}

ScreenLogLayerMessage::~ScreenLogLayerMessage() {
    // The label belongs to its parent and is not retained here, so a message must go while the
    // layer still holds its children.
    if (label != nullptr) label->removeFromParent();
}

ScreenLogLayer* ScreenLogLayer::create() {
    auto* layer = new ScreenLogLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ScreenLogLayer::init() {
    if (!engine::Layer::init()) return false;
    // The callback holds a bare pointer and is registered under that same pointer, by which the
    // destructor unschedules it.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) { updateLines(dt); }, this, kUpdatePriority, false);
    setVisible(enabled_);
    return true;
}

ScreenLogLayer::~ScreenLogLayer() {
    {
        // Detaching comes first: log() uses the shared layer under this lock, so once it is
        // released no log call can reach this layer. The lines are cleared later in this body,
        // while their labels are still children, before the base class is torn down.
        std::lock_guard<std::mutex> guard(g_sharedMutex);
        if (g_shared == this) g_shared = nullptr;
    }
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    lines_.clear();
}

void ScreenLogLayer::setShared(ScreenLogLayer* layer) {
    std::lock_guard<std::mutex> guard(g_sharedMutex);
    g_shared = layer;
}

ScreenLogLayer* ScreenLogLayer::getShared() {
    std::lock_guard<std::mutex> guard(g_sharedMutex);
    return g_shared;
}

std::int64_t ScreenLogLayer::nowMs() {
    using namespace std::chrono;
    // steady_clock never steps back, so changing the device's clock does not alter a line's age.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string ScreenLogLayer::cleanLine(const std::string& line) {
    std::string out = line;
    stripRequestPrefix(out);
    redact(out, "access_token");
    redact(out, "applicationKey");
    return out;
}

bool ScreenLogLayer::log(int level, const char* format, ...) {
    if (format == nullptr) return false;
    // Room for the request prefix that is stripped before the line is cut
    // to its length, between two characters.
    char buffer[4 * kMaxLineBytes];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts longer text to the buffer and still ends it with a zero byte.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const std::string line = engine::ui::Utf8::bytePrefix(cleanLine(buffer), kMaxLineBytes);

    // The shared layer stays alive while the lock is held: its destructor
    // detaches it under the same lock.
    std::lock_guard<std::mutex> guard(g_sharedMutex);
    const int mask = g_shared != nullptr ? g_shared->getLevelMask() : kDefaultMask;
    // A level passes when it shares a bit with the mask: with 31, level 16 passes and level 32
    // does not.
    if ((level & mask) == 0) return false;
    // The "%s" keeps percent signs in the line from being read as a format.
    engine::log("%s", line.c_str());
    if (g_shared != nullptr) g_shared->addLine(level, line);
    return true;
}

void ScreenLogLayer::setFontFile(const std::string& file) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    fontFile_ = file;
}

void ScreenLogLayer::setLevelMask(int mask) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    levelMask_ = mask;
}

int ScreenLogLayer::getLevelMask() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return levelMask_;
}

void ScreenLogLayer::setTimeoutSeconds(float seconds) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    timeoutMs_ = static_cast<std::int64_t>(seconds * 1000.0f);
}

std::int64_t ScreenLogLayer::getTimeoutMs() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return timeoutMs_;
}

bool ScreenLogLayer::addLine(int level, const std::string& text) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if ((level & levelMask_) == 0) return false;
    std::string kept = engine::ui::Utf8::bytePrefix(text, kMaxLineBytes);
    lines_.emplace_back(this, level, std::move(kept), nowMs());
    return true;
}

std::vector<std::string> ScreenLogLayer::getLines() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

std::size_t ScreenLogLayer::getLineCount() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return lines_.size();
}

// A window 640 high gives 19, which serves as both font size and line step.
float ScreenLogLayer::lineHeight() const {
    return engine::Director::getInstance()->getWinSize().height / 32.0f - 1.0f;
}

void ScreenLogLayer::moveLabelsUp(std::size_t n) {
    // updateLines already holds this lock when it calls here, which needs a recursive mutex.
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const float h = lineHeight();
    std::size_t i = 0;
    for (auto& line : lines_) {
        if (i++ >= n) break;
        if (line.label != nullptr) line.label->setPositionY(line.label->getPositionY() + h);
    }
}

void ScreenLogLayer::updateLines(float) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const float baseY = 0.2f * engine::Director::getInstance()->getWinSize().height;
    std::size_t index = 0;
    for (auto& line : lines_) {
        if (line.label == nullptr) {
            // New lines enter at baseY and push the older ones up: with a height of 640, three new
            // lines in one pass end at 166, 147 and 128, the oldest highest.
            makeLabel(line, baseY);
            line.dirty = false;
            moveLabelsUp(index);
        } else if (line.dirty) {
            const float y = line.label->getPositionY();
            line.label->removeFromParent();
            // Cleared before makeLabel, which may return without setting a new label.
            line.label = nullptr;
            makeLabel(line, y);
            line.dirty = false;
        }
        ++index;
    }
    const std::int64_t now = nowMs();
    int count = 0;
    // Walks from the newest line back, so the count keeps the latest kMaxLines. erase returns the
    // element after the removed one, and the next --it steps to the older neighbour.
    for (auto it = lines_.end(); it != lines_.begin();) {
        --it;
        if (count >= kMaxLines || now - it->createdMs > timeoutMs_) {
            it = lines_.erase(it);
        } else {
            ++count;
        }
    }
}

void ScreenLogLayer::makeLabel(ScreenLogLayerMessage& message, float y) {
    // Red stays for a level no case names, including one that combines bits, such as 12.
    engine::Color4B colour(255, 32, 32, 255);
    switch (message.level) {
        case 4: colour = engine::Color4B(255, 127, 32, 255); break;
        case 8: colour = engine::Color4B(32, 255, 32, 255); break;
        case 16: colour = engine::Color4B(255, 255, 55, 255); break;
        case 32: colour = engine::Color4B(255, 55, 255, 255); break;
        default: break;
    }
    engine::Label* label = engine::Label::createWithTTF(message.text, fontFile_, lineHeight(), engine::Size::zero(),
                                                        engine::TextHAlignment::CENTER);
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setTextColor(colour);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 5);
    label->setOpacity(125);
    label->setPosition(engine::Vec2(2.0f, y));
    addChild(label);
    message.label = label;
}

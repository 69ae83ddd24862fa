#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Layer.h"

class ScreenLogLayer;

// One kept line of the on-screen log; owned by the log's list.
class ScreenLogLayerMessage {
public:
    ScreenLogLayerMessage(ScreenLogLayer* layer, int level, std::string text, std::int64_t createdMs);
    virtual ~ScreenLogLayerMessage();

    ScreenLogLayer* layer;
    int level;
    std::string text;
    std::int64_t createdMs;        // monotonic milliseconds
    engine::Node* label = nullptr;  // made on the main thread, child of the layer
    bool dirty = true;              // the label must be made or remade
};

// The game's log: a level-filtered list of the newest lines, each shown as
// a coloured label on the log's own layer (attached to no screen), and the
// engine's log. Writers may call log() from any thread; the per-frame update
// runs on the main thread. Lines never carry the server's request prefix,
// the access token or the application key.
class ScreenLogLayer : public engine::Layer {
public:
    static constexpr int kMaxLines = 65;
    static constexpr std::size_t kMaxLineBytes = 1022;
    static constexpr int kUpdatePriority = 1000;

    static ScreenLogLayer* create();

    // The application's log, which the static log() writes to (not
    // retained: the application owns it). Null detaches it.
    static void setShared(ScreenLogLayer* layer);
    static ScreenLogLayer* getShared();

    // Formats one line (printf-style; the format must be the caller's own
    // text, outside text goes in as an argument). Lines whose level shares
    // no bit with the mask are dropped: false. Without a shared log the line
    // only goes to the engine's log, under the mask 31.
    static bool log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The line as it is kept and printed: the request prefix removed once,
    // secrets replaced by "***".
    static std::string cleanLine(const std::string& line);

    void setFontFile(const std::string& file);
    void setLevelMask(int mask);
    int getLevelMask() const;
    void setTimeoutSeconds(float seconds);
    std::int64_t getTimeoutMs() const;

    // Appends a finished line when its level passes the mask.
    bool addLine(int level, const std::string& text);
    // The kept lines, oldest first (tests and the problem report).
    std::vector<std::string> getLines() const;
    std::size_t getLineCount() const;

    // Moves the labels of the first n lines up by one line height.
    void moveLabelsUp(std::size_t n);
    // The per-frame work: make labels, drop old and surplus lines.
    void updateLines(float dt);

    bool init() override;
    ~ScreenLogLayer() override;

protected:
    ScreenLogLayer() = default;

private:
    static std::int64_t nowMs();
    float lineHeight() const;
    void makeLabel(ScreenLogLayerMessage& message, float y);

    std::string fontFile_;
    int levelMask_ = 0;
    std::int64_t timeoutMs_ = 5000;
    std::list<ScreenLogLayerMessage> lines_;
    mutable std::recursive_mutex mutex_;
    bool enabled_ = false;
};

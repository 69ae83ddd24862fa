/*
 * Tracks playback as plain state, with one music record and a table of looping effects. Requests
 * to play or preload first go through resolve(), and an empty path ends them before anything is
 * marked as loaded or playing. Music moves between stopped, playing and paused in a single record
 * that each new track overwrites. An effect is copied into the bounded history, and only a looping
 * one also enters active_, the table that the pause, resume, stop and state calls work on.
 */
#include "platform/engine/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"

namespace engine {
namespace {

constexpr size_t kHistoryLimit = 1000;

// The one holder behind getInstance() and end(). It is empty before first use and after end(),
// which deletes the engine, so pointers obtained earlier must not be used afterwards.
std::unique_ptr<SimpleAudioEngine>& slot() {
    static engine::NoDestructor<std::unique_ptr<SimpleAudioEngine>> instance;
    return *instance;
}

// NaN gives the lower bound: a NaN volume becomes 0 and a NaN pan -1.
float clamp(float v, float lo, float hi) {
    if (std::isnan(v)) return lo;
    return std::min(hi, std::max(lo, v));
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    auto& instance = slot();
    if (!instance) instance.reset(new SimpleAudioEngine());
    return instance.get();
}

void SimpleAudioEngine::end() { slot().reset(); }

std::string SimpleAudioEngine::resolve(const std::string& file, const char* what) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) log("SimpleAudioEngine: %s \"%s\" not found", what, file.c_str());
    return full;
}

// --- background music ---

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string full = resolve(file, "music");
    if (full.empty()) return;
    // The data of a track that is playing is already held.
    if (music_.state != PlayState::Stopped) return;
    // Reached only while stopped, so the record keeps naming a playing or paused track. The loop
    // flag and the start count stay as they were.
    music_.file = file;
    music_.fullPath = full;
    music_.loaded = true;
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string full = resolve(file, "music");
    if (full.empty()) {
        // A track that cannot start still ends the one that was playing.
        music_.state = PlayState::Stopped;
        // The file, path and loaded flag still describe the earlier track.
        return;
    }
    music_.file = file;
    music_.fullPath = full;
    music_.loop = loop;
    music_.loaded = true;
    music_.state = PlayState::Playing;
    ++music_.starts;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    music_.state = PlayState::Stopped;
    if (releaseData) music_.loaded = false;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (music_.state == PlayState::Playing) music_.state = PlayState::Paused;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (music_.state == PlayState::Paused) music_.state = PlayState::Playing;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    // A stopped track stays stopped even if its data is held; a paused one goes back to playing.
    if (music_.state == PlayState::Stopped) return;
    music_.state = PlayState::Playing;
    ++music_.starts;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { musicVolume_ = clamp(volume, 0.0f, 1.0f); }

// --- effects ---

void SimpleAudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clamp(volume, 0.0f, 1.0f); }

unsigned SimpleAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string full = resolve(file, "effect");
    if (full.empty()) return 0;
    Effect e;
    e.id = nextId_++;
    // Unsigned overflow wraps to 0, which callers read as failure, so numbering resumes at 1.
    if (nextId_ == 0) nextId_ = 1;
    e.file = file;
    e.fullPath = full;
    e.loop = loop;
    // NaN means normal pitch here, not the lower bound that clamp() would give; there is no upper
    // limit.
    e.pitch = std::isnan(pitch) ? 1.0f : std::max(0.0f, pitch);
    e.pan = clamp(pan, -1.0f, 1.0f);
    e.gain = clamp(gain, 0.0f, 1.0f);
    e.state = PlayState::Playing;
    history_.push_back(e);
    if (history_.size() > kHistoryLimit) history_.pop_front();
    // This is a second copy, so later pauses do not alter the history entry. A one-shot is never
    // stored here, and its id reports Stopped at once.
    if (loop) active_[e.id] = e;
    return e.id;
}

void SimpleAudioEngine::pauseEffect(unsigned id) {
    auto it = active_.find(id);
    if (it != active_.end() && it->second.state == PlayState::Playing) it->second.state = PlayState::Paused;
}

void SimpleAudioEngine::pauseAllEffects() {
    for (auto& [id, e] : active_)
        if (e.state == PlayState::Playing) e.state = PlayState::Paused;
}

void SimpleAudioEngine::resumeEffect(unsigned id) {
    auto it = active_.find(id);
    if (it != active_.end() && it->second.state == PlayState::Paused) it->second.state = PlayState::Playing;
}

void SimpleAudioEngine::resumeAllEffects() {
    for (auto& [id, e] : active_)
        if (e.state == PlayState::Paused) e.state = PlayState::Playing;
}

void SimpleAudioEngine::stopEffect(unsigned id) { active_.erase(id); }

void SimpleAudioEngine::stopAllEffects() { active_.clear(); }

void SimpleAudioEngine::preloadEffect(const std::string& file) {
    if (!resolve(file, "effect").empty()) preloaded_.insert(file);
}

void SimpleAudioEngine::unloadEffect(const std::string& file) {
    preloaded_.erase(file);
    for (auto it = active_.begin(); it != active_.end();) {
        // Matches the name as it was asked for, not the resolved path. erase() returns the next
        // iterator, so the loop advances only when nothing was removed.
        if (it->second.file == file) it = active_.erase(it);
        else ++it;
    }
}

SimpleAudioEngine::PlayState SimpleAudioEngine::effectState(unsigned id) const {
    auto it = active_.find(id);
    return it == active_.end() ? PlayState::Stopped : it->second.state;
}

std::vector<SimpleAudioEngine::Effect> SimpleAudioEngine::activeEffects() const {
    std::vector<Effect> out;
    for (const auto& kv : active_) out.push_back(kv.second);
    return out;
}

}  // namespace engine

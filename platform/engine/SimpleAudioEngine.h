#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Background music and sound effects. This build has no sound output: the
// engine finds each file through the file search paths, keeps the state a
// player would have (what plays, looping, paused, volumes) and lets tests
// observe it. A file that cannot be found plays nothing (logged).
// A one-shot effect finishes as soon as it starts; a looping effect plays
// until it is stopped. Main thread only.
class SimpleAudioEngine {
public:
    enum class PlayState { Stopped, Playing, Paused };

    struct Effect {
        unsigned id = 0;
        std::string file;      // as asked for
        std::string fullPath;  // as found
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        PlayState state = PlayState::Stopped;
    };

    struct Music {
        std::string file;      // the last track asked for ("" before any)
        std::string fullPath;
        bool loop = false;
        bool loaded = false;   // its data is held (kept by a plain stop)
        PlayState state = PlayState::Stopped;
        int starts = 0;        // how many times a track was started (rewinds count)
    };

    static SimpleAudioEngine* getInstance();
    // Stops everything and drops the engine; the next getInstance() starts
    // afresh.
    static void end();

    // --- background music ---
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();   // only a paused track resumes
    void rewindBackgroundMusic();   // restarts a playing or paused track
    bool willPlayBackgroundMusic() const { return true; }
    bool isBackgroundMusicPlaying() const { return music_.state == PlayState::Playing; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);  // clamped to [0, 1]

    // --- effects ---
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);  // clamped to [0, 1]
    // The effect's id (never 0), or 0 when the file cannot be found. Pan is
    // clamped to [-1, 1], gain to [0, 1], pitch to at least 0.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);  // stops its looping instances too

    // --- observation (tests) ---
    const Music& backgroundMusic() const { return music_; }
    PlayState effectState(unsigned id) const;   // Stopped for unknown or finished ids
    std::vector<Effect> activeEffects() const;  // playing or paused, oldest first
    // Every effect started, oldest first, with its state at the start; the
    // newest 1,000 are kept.
    const std::deque<Effect>& effectHistory() const { return history_; }
    bool isEffectPreloaded(const std::string& file) const { return preloaded_.count(file) != 0; }
    void clearHistory() { history_.clear(); }

private:
    SimpleAudioEngine() = default;
    std::string resolve(const std::string& file, const char* what) const;

    Music music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> active_;
    std::deque<Effect> history_;
    std::set<std::string> preloaded_;
};

}  // namespace engine

/*
 * Plays a batch of seeded bot games and adds the results up per seat. `run` plays them in this
 * process, or forks jobs that send fixed-size records back through one shared pipe, which the
 * parent reads until it closes. Both ways go through `playOne` and `add`, so the counting is the
 * same. Games that send no record are counted as unfinished, and `print` turns the tally into
 * rates and intervals.
 */
#include "host/desktop/Simulation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "ai/BotGameRunner.h"
#include "platform/engine/Log.h"

namespace desktop {

namespace {

// One game's outcome as a job sends it back: the seed's index, whether it
// finished, the loser and each seat's rank.
struct Outcome {
    // Fixed-width integers and no pointers: the 28 bytes can be copied raw between processes.
    std::int32_t game = 0;
    std::int32_t finished = 0;
    std::int32_t loser = -1;
    std::int32_t ranks[4] = {-1, -1, -1, -1};
};

// The seed depends on the game's index, not on the job: with seed 1, game 9 uses seed 10 however
// many jobs run. `options.levels` must not be empty, as its minimum is dereferenced below.
Outcome playOne(const Simulation::Options& options, int game) {
    BotGameRunner::Options o;
    o.seed = options.seed + static_cast<std::uint32_t>(game);
    o.banners = false;
    o.levels.clear();
    // Levels go by seat, the assistant's first: the default 3, 3, 3 becomes 2, 3, 3, 3.
    o.levels.push_back(Simulation::kAssistantLevel);
    for (int level : options.levels) o.levels.push_back(level);
    // Seat 0 is the local seat left to its clock: the assistant plays it,
    // and the table deals for the computer seats' level as a bot game does.
    o.assistedSeats = {0};
    o.tableLevel = *std::min_element(options.levels.begin(), options.levels.end());
    const BotGameRunner::Result r = BotGameRunner::play(o);
    Outcome out;
    out.game = game;
    out.finished = r.completed ? 1 : 0;
    out.loser = r.loser;
    for (std::size_t i = 0; i < r.ranks.size() && i < 4; ++i) out.ranks[i] = r.ranks[i];
    return out;
}

// Each finished game adds one place to every seat. `seats` may be at most 4, the size of the rank
// array.
void add(Simulation::Tally& tally, const Outcome& o, int seats) {
    if (!o.finished) {
        ++tally.unfinished;
        return;
    }
    ++tally.finished;
    for (int s = 0; s < seats; ++s) {
        int place = o.ranks[s];
        // The loser, and a seat whose rank is missing or out of range, takes the last place: at
        // four seats a rank of -1 counts in places[3].
        if (place < 1 || place > seats || s == o.loser) place = seats;
        ++tally.seats[static_cast<std::size_t>(s)].places[static_cast<std::size_t>(place - 1)];
        if (s == o.loser) ++tally.seats[static_cast<std::size_t>(s)].losses;
    }
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Unlike the plain rate, this stays informative for small samples and for rates near 0 or 1. For
// 25 of 100 the centre is about 0.259 and the half width 0.084, so the result is 0.175 to 0.343.
// With no games nothing is known, hence the full range 0 to 1.
void Simulation::interval(int k, int n, double& low, double& high) {
    if (n <= 0) {
        low = 0.0;
        high = 1.0;
        return;
    }
    const double z = 1.959964;
    const double p = static_cast<double>(k) / n;
    const double d = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / d;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / d;
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

Simulation::Tally Simulation::run(const Options& options) {
    const int seats = 1 + static_cast<int>(options.levels.size());
    Tally tally;
    tally.seats.resize(static_cast<std::size_t>(seats));
    for (int s = 0; s < seats; ++s) {
        tally.seats[static_cast<std::size_t>(s)].level =
            s == 0 ? kAssistantLevel : options.levels[static_cast<std::size_t>(s - 1)];
        tally.seats[static_cast<std::size_t>(s)].places.assign(static_cast<std::size_t>(seats), 0);
    }
    // The table logs every refused move; the tally is what matters here.
    engine::setLogFile("/dev/null");
    const auto start = std::chrono::steady_clock::now();
    // Capped so that no job is forked without a game to play.
    const int jobs = std::min(options.jobs, options.games);
    if (jobs <= 1) {
        for (int g = 0; g < options.games; ++g) add(tally, playOne(options, g), seats);
    } else {
        int fds[2];
        if (pipe(fds) != 0) {
            std::fprintf(stderr, "donkey: cannot start the jobs: %s\n", std::strerror(errno));
            tally.unfinished = options.games;
            return tally;
        }
        std::vector<pid_t> children;
        for (int j = 0; j < jobs; ++j) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                // Games are dealt out in strides: with 10 games and 4 jobs, job 1 plays 1, 5 and
                // 9. If a fork fails, its stride goes unplayed and shows up as unfinished.
                for (int g = j; g < options.games; g += jobs) {
                    const Outcome o = playOne(options, g);
                    if (!writeAll(fds[1], &o, sizeof o)) _exit(1);
                }
                // _exit rather than exit: the child must not flush the stdio buffers it inherited,
                // or the parent's pending output would appear twice.
                _exit(0);
            }
            if (pid > 0) children.push_back(pid);
        }
        // The parent gives up its own write end; while it stayed open, the read loop would never
        // see the end of the pipe.
        close(fds[1]);
        Outcome o;
        int received = 0;
        for (;;) {
            std::size_t got = 0;
            char* p = reinterpret_cast<char*>(&o);
            // A read may return part of a record, so it is filled up piece by piece. Records from
            // different jobs do not mix, because pipe writes this small are atomic.
            while (got < sizeof o) {
                const ssize_t n = read(fds[0], p + got, sizeof o - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            if (got < sizeof o) break;
            add(tally, o, seats);
            ++received;
        }
        close(fds[0]);
        // Children are reaped only after the pipe is drained; waiting earlier could hang on a
        // child blocked by a full pipe.
        for (pid_t pid : children) waitpid(pid, nullptr, 0);
        // `add` has already counted games that reported themselves unfinished; this adds those
        // that never reported. Of 100 games with 97 records, 2 of them unfinished, the total is 2
        // + 3 = 5.
        tally.unfinished += options.games - received;
    }
    tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return tally;
}

void Simulation::print(const Options& options, const Tally& tally, std::FILE* out) {
    std::fprintf(out, "%d games, seeds %u to %u, %d job%s\n", tally.finished + tally.unfinished, options.seed,
                 options.seed + static_cast<std::uint32_t>(options.games - 1), options.jobs,
                 options.jobs == 1 ? "" : "s");
    for (std::size_t s = 0; s < tally.seats.size(); ++s) {
        const SeatTally& seat = tally.seats[s];
        std::fprintf(out, "seat %zu (level %d%s): places", s, seat.level, s == 0 ? ", assistant" : "");
        for (std::size_t p = 0; p < seat.places.size(); ++p) std::fprintf(out, " %zu:%d", p + 1, seat.places[p]);
        double low = 0.0, high = 0.0;
        // Rates and intervals are taken over finished games only, whereas the pace below counts
        // unfinished ones too.
        interval(seat.losses, tally.finished, low, high);
        const double rate = tally.finished ? 100.0 * seat.losses / tally.finished : 0.0;
        std::fprintf(out, "  loss rate: %.1f%% (95%% interval %.1f%% to %.1f%%)\n", rate, 100.0 * low, 100.0 * high);
    }
    if (tally.unfinished) std::fprintf(out, "unfinished games: %d\n", tally.unfinished);
    const double perSecond = tally.seconds > 0 ? (tally.finished + tally.unfinished) / tally.seconds : 0.0;
    if (options.jobs > 1)
        std::fprintf(out, "games per second: %.0f (%.0f per job)\n", perSecond, perSecond / options.jobs);
    else
        std::fprintf(out, "games per second: %.0f\n", perSecond);
}

}  // namespace desktop

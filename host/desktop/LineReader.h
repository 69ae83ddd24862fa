#pragma once

#include <cstddef>
#include <string>

namespace desktop {

// Lines from a file descriptor (a terminal, a pipe, a file), read as they
// come without blocking the frame loop for longer than asked. A line ends at
// LF, and a CR before the LF is dropped. A line longer than the bound is
// refused: its bytes are skipped as they arrive, up to its end, so a huge
// line costs time in proportion to its length and no memory.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    enum class Result { Line, TooLong, Timeout, End };

    explicit LineReader(int fd, std::size_t maxLine = kMaxLine) : fd_(fd), maxLine_(maxLine) {}

    // Waits at most `timeoutSeconds` (negative: as long as it takes) for
    // the next line; TooLong reports a refused line once it has ended.
    Result next(std::string& line, double timeoutSeconds);

private:
    // Takes a whole line out of the buffer, from where the last look ended.
    bool takeLine(std::string& line, Result& result);
    void consume(std::size_t count);
    // The line from start_ to the LF at `lf`, without a CR before it.
    std::size_t lineLength(std::size_t lf) const;

    int fd_;
    std::size_t maxLine_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the next line begins in buffer_
    std::size_t scanned_ = 0;  // buffer_ up to here holds no LF of that line
    bool skipping_ = false;    // inside a line that was too long
    bool end_ = false;
};

}  // namespace desktop

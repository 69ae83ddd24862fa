#include "host/desktop/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace desktop {

void LineReader::consume(std::size_t count) {
    start_ += count;
    scanned_ = start_;
    // Dropping what was read only now and then keeps reading linear.
    if (start_ == buffer_.size() || start_ > buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = scanned_ = 0;
    }
}

std::size_t LineReader::lineLength(std::size_t lf) const {
    std::size_t length = lf - start_;
    if (length > 0 && buffer_[start_ + length - 1] == '\r') --length;
    return length;
}

bool LineReader::takeLine(std::string& line, Result& result) {
    const std::size_t lf = buffer_.find('\n', scanned_);
    if (lf == std::string::npos) {
        scanned_ = buffer_.size();
        if (buffer_.size() - start_ > maxLine_ + 1) {
            // Too long already: what came so far is dropped, the rest of the
            // line will be as it arrives.
            skipping_ = true;
            consume(buffer_.size() - start_);
        }
        return false;
    }
    const std::size_t length = lineLength(lf);
    if (skipping_ || length > maxLine_) {
        skipping_ = false;
        result = Result::TooLong;
    } else {
        line.assign(buffer_, start_, length);
        result = Result::Line;
    }
    consume(lf + 1 - start_);
    return true;
}

LineReader::Result LineReader::next(std::string& line, double timeoutSeconds) {
    for (;;) {
        Result result = Result::Line;
        if (takeLine(line, result)) return result;
        if (end_) {
            // A last line without its LF.
            if (skipping_) {
                skipping_ = false;
                return Result::TooLong;
            }
            if (start_ == buffer_.size()) return Result::End;
            const std::size_t length = lineLength(buffer_.size());
            if (length > maxLine_) {
                result = Result::TooLong;
            } else {
                line.assign(buffer_, start_, length);
            }
            consume(buffer_.size() - start_);
            return result;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ms = timeoutSeconds < 0 ? -1 : static_cast<int>(timeoutSeconds * 1000.0);
        const int ready = poll(&p, 1, ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Result::Timeout;
        char chunk[16384];
        const ssize_t n = ready < 0 ? -1 : read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            end_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        // Take what else is there already without waiting again (a reader
        // that may wait for ever goes on waiting for the line's end).
        if (timeoutSeconds > 0) timeoutSeconds = 0.0;
    }
}

}  // namespace desktop

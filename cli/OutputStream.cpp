#include "cli/OutputStream.h"

#include <cerrno>

void OutputStream::Write(std::string_view bytes) {
    if (m_state == State::Open) {
        Check(std::fwrite(bytes.data(), 1, bytes.size(), m_out) != bytes.size());
    }
}

void OutputStream::Flush() {
    if (m_state == State::Open) {
        Check(std::fflush(m_out) != 0);
    }
}

void OutputStream::Check(bool failed) {
    // errno is read at once: the next call may change it.
    if (failed || std::ferror(m_out) != 0) {
        m_state = errno == EPIPE ? State::ReaderGone : State::Failed;
    }
}

// vemo-batch's standard output, its first refused write kept.
#include "batch/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace vemo {

// Bytes collect in buffer_ until it is full or the stream is flushed; Drain then writes them out
// and keeps the first errno. Flush must come last, since destroying the object writes nothing.
StandardOutput::StandardOutput(int descriptor) : descriptor_(descriptor) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool StandardOutput::Drain() {
  const char* bytes = pbase();
  std::size_t count = static_cast<std::size_t>(pptr() - pbase());
  while (count > 0 && error_ == 0) {
    const ssize_t written = ::write(descriptor_, bytes, count);
    if (written < 0) {
      // An interrupted write took no bytes, so the same ones are tried again.
      if (errno != EINTR) error_ = errno;
      continue;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  // After an error too the buffer is emptied: the unwritten bytes are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

int StandardOutput::Flush() {
  Drain();
  return error_;
}

}  // namespace vemo

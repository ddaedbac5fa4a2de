/*
 * Passes stream output straight on to a NewFile: the buffer holds no characters back, so a write
 * that fails shows on the stream at once.
 */
#include "frontend/common/new_file_stream.h"

#include <string_view>

namespace vorn2 {

NewFileStream::NewFileStream(const std::filesystem::path& target)
    : std::ostream(nullptr), file_(target), buffer_(file_), opened_(file_.opened() && file_.keep()) {
  // The base is built before buffer_ exists, so it starts without a buffer; attaching one here
  // also clears the badbit that null had set.
  rdbuf(&buffer_);
  if (!opened_) setstate(std::ios::badbit);
}

bool NewFileStream::finish() {
  if (!file_.keep()) setstate(std::ios::badbit);
  return good();
}

NewFileStream::Buffer::int_type NewFileStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return file_.write(std::string_view(&ch, 1)) ? c : traits_type::eof();
}

std::streamsize NewFileStream::Buffer::xsputn(const char* s, std::streamsize n) {
  return file_.write(std::string_view(s, static_cast<std::size_t>(n))) ? n : 0;
}

}  // namespace vorn2

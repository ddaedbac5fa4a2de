#pragma once
#include <filesystem>
#include <ostream>
#include <streambuf>

#include "platform/new_file.h"

namespace vorn2 {

// An output stream into a new file (platform/new_file.h), put in its
// target's place at once, for a file that grows while the program runs and
// must be there when it is killed (a recording). Unbuffered: each write
// reaches the file, and a failed one sets the stream's badbit.
class NewFileStream : public std::ostream {
 public:
  explicit NewFileStream(const std::filesystem::path& target);
  // The file could be created and put in place.
  bool opened() const { return opened_; }
  // Syncs what has been written; false, as the stream then is, after any failure.
  bool finish();
  const std::string& error() const { return file_.error(); }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(NewFile& file) : file_(file) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

   private:
    NewFile& file_;
  };

  NewFile file_;
  Buffer buffer_;
  bool opened_;
};

}  // namespace vorn2

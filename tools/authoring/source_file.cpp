/*
 * Checks that a source file exists and is a regular file, then reads it whole as bytes.
 */
#include "source_file.h"

#include <fstream>
#include <sstream>

#include "author_error.h"

namespace vorn2::authoring {

void require_source_file(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code, status does not throw; a status it cannot determine counts as not existing
  // below.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) throw AuthorError({file.string(), 0, ""}, "missing: the game needs this file");
  if (!std::filesystem::is_regular_file(status)) {
    throw AuthorError({file.string(), 0, ""}, std::filesystem::is_directory(status)
                                                  ? "a folder, where the game needs a file"
                                                  : "not a regular file, where the game needs one");
  }
}

std::string read_source_file(const std::filesystem::path& file) {
  require_source_file(file);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not the output: an empty file sets failure on `text` alone and yields
  // an empty string.
  if (!in) throw AuthorError({file.string(), 0, ""}, "cannot read the file");
  return text.str();
}

}  // namespace vorn2::authoring

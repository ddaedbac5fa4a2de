#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/rgba_picture.h"

namespace vorn2 {

// What a host tells the player on the message line over the picture (and on
// standard error).
enum class Notice {
  Screenshot,    // detail: where the file went
  NoScreenshot,  // detail: why
  Volume,        // detail: the percent
  Muted,
  SoundOn,
  FullScreen,
  Windowed,
  NoSound,            // detail: why
  MissingFile,        // detail: the file's name
  SaveFolderRefused,  // detail: the file's name
  HelpKey,            // detail: the key that opens help
  DiskPutIn,          // detail: the game source added
  NotADisk,           // detail: why the file dropped is no game source
};

// The notice's text in the player's language, with its detail.
std::string notice_text(Language language, Notice notice, std::string_view detail = {});

// The message line: one text at a time, shown for SHOWN from when it is
// given; a newer text replaces it.
class MessageLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration SHOWN = std::chrono::seconds(3);

  void show(std::string text, Clock::time_point now);
  // The text while it shows; nothing once its time is over.
  std::optional<std::string> current(Clock::time_point now) const;
  // When the line must be taken away, while a text shows.
  std::optional<Clock::time_point> ends() const;

 private:
  std::string text_;
  Clock::time_point until_{};
};

// A text cut into lines of at most `columns` characters at spaces (a word
// longer than that is cut where it must be).
std::vector<std::string> wrapped(const std::string& text, std::size_t columns);

// The message line as a host lays it over the bottom of the picture: the text
// in the game's font, in lines of at most 76 characters.
RgbaPicture message_picture(const std::string& text);

}  // namespace vorn2

/*
 * Builds the texts a host shows the player and prepares them for drawing. notice_text joins a
 * phrase in the chosen language to its detail, MessageLine keeps one such text with its end time,
 * and message_picture wraps a text and hands the lines to text_panel. MessageLine reads no clock
 * itself: the caller passes the time in.
 */
#include "frontend/common/notices.h"

#include "frontend/common/text_panel.h"

namespace vorn2 {

namespace {

constexpr std::size_t MESSAGE_COLUMNS = 76;

std::string with(const char* text, std::string_view detail) { return std::string(text) + std::string(detail); }

// The characters of UTF-8 text.
std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
  // characters: "é" is two bytes but adds 1.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string notice_text(Language l, Notice notice, std::string_view detail) {
  switch (notice) {
    case Notice::Screenshot: return with(in(l, "Capture d'écran : ", "Screenshot: "), detail);
    case Notice::NoScreenshot: return with(in(l, "Pas de capture d'écran : ", "No screenshot: "), detail);
    case Notice::Volume: return with(in(l, "Volume ", "Volume "), detail) + " %";
    case Notice::Muted: return in(l, "Son coupé", "Sound off");
    case Notice::SoundOn: return in(l, "Son rétabli", "Sound on");
    case Notice::FullScreen: return in(l, "Plein écran (F11 pour en sortir)", "Full screen (F11 to leave)");
    case Notice::Windowed: return in(l, "Fenêtre", "Window");
    case Notice::NoSound: return with(in(l, "Pas de son : ", "No sound: "), detail);
    case Notice::MissingFile:
      return with(in(l, "Fichier introuvable : ", "File not found: "), detail) +
             in(l, " (déposez sur la fenêtre le disque qui le contient)",
                " (drop the disk that holds it on the window)");
    case Notice::SaveFolderRefused:
      return with(in(l, "Impossible d'écrire dans le dossier des sauvegardes : ", "Cannot write to the save folder: "),
                  detail);
    case Notice::HelpKey: return with(in(l, "Aide : ", "Help: "), detail);
    case Notice::DiskPutIn: return with(in(l, "Disque ajouté : ", "Disk put in: "), detail);
    case Notice::NotADisk: return with(in(l, "Pas un disque du jeu : ", "Not a game disk: "), detail);
  }
  return {};
}

void MessageLine::show(std::string text, Clock::time_point now) {
  text_ = std::move(text);
  until_ = now + SHOWN;
}

std::optional<std::string> MessageLine::current(Clock::time_point now) const {
  // The end time itself is already outside the showing, so a host that wakes exactly at ends()
  // finds the line gone.
  if (text_.empty() || now >= until_) return std::nullopt;
  return text_;
}

std::optional<MessageLine::Clock::time_point> MessageLine::ends() const {
  if (text_.empty()) return std::nullopt;
  return until_;
}

std::vector<std::string> wrapped(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    // Counts the joining space too: with 10 columns, "hello" and "world" need 5 + 1 + 5 = 11, so
    // "world" starts a new line.
    const std::size_t needed = characters(line) + (line.empty() ? 0 : 1) + characters(word);
    if (!line.empty() && needed > columns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // Two spaces in a row give an empty word, which still adds its joining space to a line already
    // begun.
    line += word;
    // A word longer than a line is cut into lines of its own (at byte
    // boundaries that keep UTF-8 sequences whole).
    while (characters(line) > columns) {
      std::size_t cut = 0;
      // Each turn takes one lead byte and its continuation bytes. columns must be at least 1, so
      // that every cut shortens the line and the outer loop ends.
      for (std::size_t n = 0; n < columns; ++n) {
        ++cut;
        while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
      }
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
  }
  // An empty text still gives one empty line, so the result has at least one entry.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

RgbaPicture message_picture(const std::string& text) { return text_panel(wrapped(text, MESSAGE_COLUMNS)); }

}  // namespace vorn2

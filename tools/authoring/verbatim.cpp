/*
 * Reads kept bytes from a TOML file into the Kept structures, and converts bytes to and from
 * hexadecimal text. read_kept_game and read_kept_chapter parse the file, refuse unknown keys and
 * pass the root table to a Reader, whose methods each take one section out of it. A section that
 * is absent leaves its structure empty. A mistake throws AuthorError, so a caller gets either the
 * whole result or none.
 */
#include "verbatim.h"

#include <charconv>

#include "author_error.h"
#include "files/data_files.h"
#include "picture/pictures.h"
#include "toml_place.h"

namespace vorn2::authoring {

namespace {

// A full line of written text holds 64 digits.
constexpr std::size_t HEX_BYTES_PER_LINE = 32;
constexpr auto HEADER_BYTES = std::size_t{DATA_FILE_HEADER_BYTES};

// Carries the file name for the error messages; the tables are passed in by the caller. Each
// method also takes the dotted path of its field, so that an error can name the exact place.
struct Reader {
  std::string file;

  // A node that is no string and a string that is not made of digit pairs end in the same error.
  // An empty string passes and gives no bytes.
  Bytes bytes(const toml::node& node, const std::string& field) const {
    const std::optional<std::string> text = node.value<std::string>();
    std::optional<Bytes> b = text ? bytes_of_hex(*text) : std::nullopt;
    if (!b) throw AuthorError(place_of(file, node, field), "expected a string of hexadecimal digit pairs");
    return *b;
  }

  // An absent key gives nothing, but a key with a wrong value throws, so a mistake is not taken
  // for an absence.
  std::optional<Bytes> optional_bytes(const toml::table& t, const std::string& key, const std::string& path) const {
    const toml::node* node = t.get(key);
    if (!node) return std::nullopt;
    return bytes(*node, below(path, key));
  }

  // The five bytes before a ".bin" file's content.
  std::optional<Bytes> header(const toml::table& t, const std::string& path) const {
    std::optional<Bytes> h = optional_bytes(t, "header", path);
    // The key is surely there when h holds a value, so the second lookup cannot give null.
    if (h && h->size() != HEADER_BYTES) {
      throw AuthorError(place_of(file, *t.get("header"), below(path, "header")), "a header is 5 bytes");
    }
    return h;
  }

  int number(const toml::node& node, const std::string& field, int low, int high) const {
    // value_exact takes integers alone, so 3.0 or true is refused. The range is checked on the
    // 64-bit value, before the cast could cut a large number down to one that fits.
    const std::optional<std::int64_t> n = node.value_exact<std::int64_t>();
    if (!n || *n < low || *n > high) {
      throw AuthorError(place_of(file, node, field),
                        "expected a number " + std::to_string(low) + "-" + std::to_string(high));
    }
    return static_cast<int>(*n);
  }

  // TOML keys are text, so a number used as a key is parsed here. The whole key must be digits:
  // "12a" fails on the end check. The key's value is passed along to give the error its line.
  int key_number(const toml::key& key, const toml::node& node, const std::string& field, int low, int high) const {
    int n = 0;
    const std::string_view k = key.str();
    const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
    if (ec != std::errc() || end != k.data() + k.size() || n < low || n > high) {
      throw AuthorError(place_of(file, node, below(field, std::string(k))),
                        "expected a number " + std::to_string(low) + "-" + std::to_string(high) + " as the key");
    }
    return n;
  }

  // Null means that the section is absent, which callers treat as nothing kept. The table still
  // belongs to `root`, so the pointer holds only as long as the root does.
  const toml::table* section(const toml::table& root, const std::string& key) const {
    const toml::node* node = root.get(key);
    if (!node) return nullptr;
    const toml::table* t = node->as_table();
    if (!t) throw AuthorError(place_of(file, *node, key), "expected a table");
    return t;
  }

  // `common` decides whether the key "texts" is allowed.
  KeptTextFile text_file(const toml::table& root, const std::string& key, bool common) const {
    KeptTextFile kept;
    const toml::table* t = section(root, key);
    if (!t) return kept;
    check_fields(*t,
                 common ? std::vector<std::string_view>{"header", "after", "texts"}
                        : std::vector<std::string_view>{"header", "after"},
                 file, key);
    kept.header = header(*t, key);
    kept.after = optional_bytes(*t, "after", key).value_or(Bytes{});
    // Needs no test of `common`: for other files check_fields has already thrown on this key.
    if (const toml::node* texts = t->get("texts")) kept.texts = number(*texts, below(key, "texts"), 0, 11);
    return kept;
  }

  KeptPictureFile picture_file(const toml::table& root, const std::string& key) const {
    KeptPictureFile kept;
    const toml::table* t = section(root, key);
    if (!t) return kept;
    check_fields(*t, {"header", "frames", "stand_ins", "layout"}, file, key);
    kept.header = header(*t, key);
    if (const toml::table* frames = section(*t, "frames")) {
      const std::string field = below(key, "frames");
      // The key is the frame number and the value its bytes: 3 = "00ff" under "frames" keeps two
      // bytes for frame 3.
      for (const auto& [k, node] : *frames)
        kept.frames[key_number(k, node, field, 1, FRAME_INDEX_ENTRIES)] = bytes(node, field);
    }
    if (const toml::node* stand_ins = t->get("stand_ins")) {
      const std::string field = below(key, "stand_ins");
      const toml::array* list = stand_ins->as_array();
      if (!list) throw AuthorError(place_of(file, *stand_ins, field), "expected a list of frame numbers");
      for (const toml::node& n : *list) kept.stand_ins.insert(number(n, field, 1, FRAME_INDEX_ENTRIES));
    }
    if (const toml::node* layout = t->get("layout")) {
      const std::string field = below(key, "layout");
      const toml::array* pieces = layout->as_array();
      if (!pieces)
        throw AuthorError(place_of(file, *layout, field), "expected a list of { frame = N } and { bytes = \"...\" }");
      // The pieces stay in the order of the list, which is their order in the picture file.
      for (const toml::node& node : *pieces) {
        const toml::table* piece = node.as_table();
        // With exactly one key that is one of these two, the else branch below can count on
        // finding "bytes".
        if (!piece || piece->size() != 1 || !(piece->contains("frame") || piece->contains("bytes"))) {
          throw AuthorError(place_of(file, node, field), "a piece is { frame = N } or { bytes = \"...\" }");
        }
        LayoutPiece p;
        if (const toml::node* frame = piece->get("frame")) {
          p.frame = number(*frame, field, 1, FRAME_INDEX_ENTRIES);
        } else {
          // The frame number stays 0 here, which marks the piece as plain bytes.
          p.bytes = bytes(*piece->get("bytes"), field);
        }
        kept.layout.push_back(std::move(p));
      }
    }
    return kept;
  }

  KeptStory story(const toml::table& root) const {
    KeptStory kept;
    const toml::table* t = section(root, "story");
    if (!t) return kept;
    check_fields(*t, {"stream", "etat", "person", "animation", "zone"}, file, "story");
    kept.stream = optional_bytes(*t, "stream", "story");
    // Records lie three tables deep: kind, then name, then offset = byte. Under "etat" and
    // "hello", 12 = 255 becomes the patch etat, hello, offset 12, value 255.
    for (const char* kind : {"etat", "person", "animation", "zone"}) {
      const toml::table* records = section(*t, kind);
      if (!records) continue;
      for (const auto& [name, node] : *records) {
        const std::string field = "story, " + std::string(kind) + " " + std::string(name.str());
        const toml::table* bytes_of_record = node.as_table();
        if (!bytes_of_record) throw AuthorError(place_of(file, node, field), "expected a table of offset = byte");
        for (const auto& [offset, value] : *bytes_of_record) {
          // The number is checked to be 0-255 first, so the cast loses nothing.
          kept.patches.push_back({kind, std::string(name.str()), key_number(offset, value, field, 0, 107),
                                  static_cast<std::uint8_t>(number(value, field, 0, 255))});
        }
      }
    }
    return kept;
  }

  // `header` and `stored` stay optional, so that an absent one differs from an empty one; for
  // `after` the two mean the same, and both give no bytes.
  KeptTune tune(const toml::table& root) const {
    KeptTune kept;
    const toml::table* t = section(root, "tune");
    if (!t) return kept;
    check_fields(*t, {"header", "after", "stored"}, file, "tune");
    kept.header = header(*t, "tune");
    kept.after = optional_bytes(*t, "after", "tune").value_or(Bytes{});
    kept.stored = optional_bytes(*t, "stored", "tune");
    return kept;
  }
};

// The value 0-15 of a digit in either case, or -1 for any other character.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Bytes> bytes_of_hex(const std::string& hex) {
  Bytes bytes;
  // The first digit of a pair while it waits for the second. -1 means that none waits, since 0 is
  // a digit of its own.
  int high = -1;
  for (char c : hex) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    if (high < 0) {
      high = d;
    } else {
      // "a5" gives 10 << 4 | 5, which is 165.
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | d));
      high = -1;
    }
  }
  // An odd number of digits leaves half a byte over: "0a 1" is refused as a whole.
  if (high >= 0) return std::nullopt;
  return bytes;
}

// Line breaks go between bytes, before number 32, 64 and so on, and none at the end. bytes_of_hex
// skips them, so the text reads back to the same bytes.
std::string hex_of_bytes(const Bytes& bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % HEX_BYTES_PER_LINE == 0) hex += '\n';
    hex += DIGITS[bytes[i] >> 4];
    hex += DIGITS[bytes[i] & 0x0F];
  }
  return hex;
}

KeptGame read_kept_game(const std::filesystem::path& file) {
  KeptGame kept;
  // Having no such file is an ordinary case, so it is settled before the parser could report it as
  // an error.
  if (!std::filesystem::exists(file)) return kept;
  const Reader r{file.string()};
  const toml::table root = parse_toml_file(r.file);
  check_fields(root, {"common_texts", "title", "colours"}, r.file, "");
  kept.common_texts = r.text_file(root, "common_texts", true);
  kept.title = r.picture_file(root, "title");
  if (const toml::table* colours = r.section(root, "colours")) {
    check_fields(*colours, {"E", "C", "A", "T", "H"}, r.file, "colours");
    // check_fields has left only keys of one letter, so the first character is the whole key.
    for (const auto& [letter, node] : *colours)
      kept.colours[letter.str()[0]] = r.bytes(node, "colours, " + std::string(letter.str()));
  }
  return kept;
}

KeptChapter read_kept_chapter(const std::filesystem::path& file) {
  KeptChapter kept;
  if (!std::filesystem::exists(file)) return kept;
  const Reader r{file.string()};
  const toml::table root = parse_toml_file(r.file);
  check_fields(root, {"texts", "story", "presentation", "pictures", "tune"}, r.file, "");
  // Chapter texts are read without the "texts" count, which is refused here as an unknown field.
  kept.texts = r.text_file(root, "texts", false);
  kept.story = r.story(root);
  kept.presentation = r.picture_file(root, "presentation");
  kept.pictures = r.picture_file(root, "pictures");
  kept.tune = r.tune(root);
  return kept;
}

}  // namespace vorn2::authoring

/*
 * Turns the TOML colour source into one byte vector per adapter letter. The top-level keys are
 * checked first, so a stray adapter name is reported before a missing one. Then each letter's
 * table0 and table1 are appended, in that order, to one vector: 16 entries of two bytes make 32
 * bytes a table and 64 a file. A mistake found here throws AuthorError, so the caller gets no
 * partial map.
 */
#include "colour_tables.h"

#include <string>

#include "author_error.h"
#include "toml_place.h"

namespace vorn2::authoring {

namespace {

constexpr int ENTRIES = 16;
constexpr int ADAPTER_COLOURS = 16;

// value_exact takes a TOML integer and converts nothing, so 3.0 is refused. The range is tested
// before the narrowing cast, which would turn 256 into 0.
std::uint8_t adapter_colour(const toml::node& node, const std::string& file, const std::string& field) {
  const std::optional<std::int64_t> value = node.value_exact<std::int64_t>();
  if (!value || *value < 0 || *value >= ADAPTER_COLOURS) {
    throw AuthorError(place_of(file, node, field), "an adapter colour is a number 0-15");
  }
  return static_cast<std::uint8_t>(*value);
}

void append_table(const toml::table& adapter, const std::string& name, const std::string& file,
                  const std::string& letter, std::vector<std::uint8_t>& out) {
  const std::string field = letter + "." + name;
  const toml::array* entries = adapter[name].as_array();
  if (!entries) throw AuthorError(place_of(file, adapter, field), "missing: 16 colour entries");
  if (entries->size() != ENTRIES) {
    throw AuthorError(place_of(file, *entries, field),
                      "has " + std::to_string(entries->size()) + " entries; a table has 16");
  }
  for (std::size_t n = 0; n < entries->size(); ++n) {
    const toml::node& entry = *entries->get(n);
    const std::string entry_field = field + "[" + std::to_string(n) + "]";
    if (const toml::array* pair = entry.as_array()) {
      if (pair->size() != 2) throw AuthorError(place_of(file, entry, entry_field), "a pair has two colours");
      out.push_back(adapter_colour(*pair->get(0), file, entry_field));
      out.push_back(adapter_colour(*pair->get(1), file, entry_field));
    } else {
      // A single colour fills both halves of the pair: 7 gives the same two bytes as [7, 7].
      const std::uint8_t c = adapter_colour(entry, file, entry_field);
      out.push_back(c);
      out.push_back(c);
    }
  }
}

}  // namespace

std::map<char, std::vector<std::uint8_t>> compile_colour_tables(const std::filesystem::path& file) {
  const std::string name = file.string();
  const toml::table source = parse_toml_file(name);
  std::map<char, std::vector<std::uint8_t>> files;
  for (const auto& [key, node] : source) {
    const std::string letter(key.str());
    if (letter.size() != 1 || std::string("ECATH").find(letter) == std::string::npos) {
      throw AuthorError(place_of(name, node, letter), "unknown adapter; the adapters are E, C, A, T and H");
    }
  }
  for (char letter : ADAPTER_LETTERS) {
    const std::string l(1, letter);
    const toml::table* adapter = source[l].as_table();
    if (!adapter) throw AuthorError({name, 0, l}, "missing: the colour tables of adapter " + l);
    check_fields(*adapter, {"table0", "table1"}, name, l);
    std::vector<std::uint8_t> bytes;
    append_table(*adapter, "table0", name, l, bytes);
    append_table(*adapter, "table1", name, l, bytes);
    files[letter] = bytes;
  }
  return files;
}

}  // namespace vorn2::authoring

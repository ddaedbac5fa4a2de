/*
 * Writes what was kept of a game or a chapter as TOML text, one section for each part that holds
 * something. Both entry points append to a single string through shared helpers and put the
 * heading in front only when something was appended, so an empty result means there was nothing to
 * keep. Story patches also carry a trailing remark in words, found by mapping the patched byte's
 * offset to a field of its record.
 */
#include "verbatim_writer.h"

#include <map>

#include "toml_text.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

const char* const HEADING =
    "# What the game's files hold that the sources cannot say, kept as stored so that\n"
    "# vorn2-studio build gives back the same bytes. Bytes are pairs of hexadecimal digits.\n";

std::string unused() { return "not used by the engine"; }

// `at` counts from the start of an outcome block, which gives each choice 8 bytes as four person
// and step pairs. For 13, c is 1 and k is 2, which reads "choice 2, pair 3, step".
std::string pair_field(int at) {
  const int c = at / 8;
  const int k = at % 8 / 2;
  return "choice " + std::to_string(c + 1) + ", pair " + std::to_string(k + 1) + ", " +
         (at % 2 == 0 ? "person" : "step");
}

std::string word_half(int at) { return at % 2 == 0 ? " (low byte)" : " (high byte)"; }

// The tests go upwards through the record, and each upper bound relies on the earlier lines having
// taken the lower offsets, so their order matters.
std::string etat_field(int o) {
  if (o < 5) return "required flag " + std::to_string(o + 1);
  // These single bytes sit between or after the ranges below and must be caught first: 107 would
  // otherwise be named effect 1 of a fourth choice.
  if (o == 5 || o == 23 || o == 27 || o == 43 || o == 107) return unused();
  if (o == 6) return "text";
  if (o == 7) return "picture";
  if (o == 8) return "blocked text";
  if (o == 9) return "blocked picture";
  if (o < 18) {
    static const char* const names[] = {"x", "y", "blocked x", "blocked y"};
    // The words start at even offsets, so parity tells the half: 13 gives index 1, "y (high
    // byte)".
    return std::string(names[(o - 10) / 2]) + word_half(o);
  }
  if (o < 23) return "entry effect " + std::to_string(o - 17);
  if (o < 27) return "choice " + std::to_string(o - 23) + ", text";
  // Five flags to a choice: offset 36 is 8 into the block, hence choice 2, required flag 4.
  if (o < 43)
    return "choice " + std::to_string((o - 28) / 5 + 1) + ", required flag " + std::to_string((o - 28) % 5 + 1);
  if (o < 68) return "outcome if met, " + pair_field(o - 44);
  if (o < 92) return "outcome if not met, " + pair_field(o - 68);
  return "choice " + std::to_string((o - 92) / 5 + 1) + ", effect " + std::to_string((o - 92) % 5 + 1);
}

std::string animation_field(int o) {
  if (o == 0) return "frame count";
  if (o == 1 || o == 7) return unused();
  if (o < 7) return "frame " + std::to_string(o - 1);
  // Offset 15 gives (15 - 8) / 2 + 1 = 4 and is odd: the high byte of frame 4's x.
  if (o < 18) return "x of frame " + std::to_string((o - 8) / 2 + 1) + word_half(o);
  return "y of frame " + std::to_string((o - 18) / 2 + 1) + word_half(o);
}

std::string zone_field(int o) {
  static const char* const edges[] = {"left", "top", "right", "bottom"};
  if (o < 8) return std::string(edges[o / 2]) + word_half(o);
  if (o < 13) return "value " + std::to_string(o - 7);
  return unused();
}

// Writes nothing at all when nothing was kept, not even the section name, because the callers take
// an empty string as the sign that no heading is needed.
void text_file(std::string& out, const std::string& key, const authoring::KeptTextFile& k) {
  if (!k.header && k.after.empty() && !k.texts) return;
  out += "\n[" + key + "]\n";
  if (k.header) out += "header = " + hex_string(*k.header) + "\n";
  if (k.texts) out += "texts = " + std::to_string(*k.texts) + "  # the file holds only these first texts\n";
  if (!k.after.empty()) out += "# The bytes after the last text.\nafter = " + hex_string(k.after) + "\n";
}

void picture_file(std::string& out, const std::string& key, const authoring::KeptPictureFile& k) {
  if (!k.header && k.frames.empty() && k.stand_ins.empty() && k.layout.empty()) return;
  out += "\n[" + key + "]\n";
  if (k.header) out += "header = " + hex_string(*k.header) + "\n";
  if (!k.stand_ins.empty()) {
    out += "# Pictures of the sources that only stand in for frames they cannot say.\nstand_ins = [";
    bool first = true;
    for (int slot : k.stand_ins) {
      out += (first ? "" : ", ") + std::to_string(slot);
      first = false;
    }
    out += "]\n";
  }
  if (!k.layout.empty()) {
    out += "# The file after its header, as stored: frames of the sources and bytes kept as they are.\nlayout = [\n";
    for (const authoring::LayoutPiece& piece : k.layout) {
      // A piece with a positive frame number only refers to that frame; any other piece carries
      // its bytes itself.
      out += piece.frame > 0 ? "  { frame = " + std::to_string(piece.frame) + " },\n"
                             : "  { bytes = " + hex_string(piece.bytes) + " },\n";
    }
    out += "]\n";
  }
  if (!k.frames.empty()) {
    // This sub-table has to come last: in TOML, a key written after its header would belong to it
    // and not to the picture file's own section.
    out += "\n# Frames as stored, packed otherwise than the build would pack their pictures.\n[" + key + ".frames]\n";
    for (const auto& [slot, bytes] : k.frames) out += std::to_string(slot) + " = " + hex_string(bytes) + "\n";
  }
}

}  // namespace

// Any kind but the three tested counts as a person, whose offset must be 0 to 3 because it indexes
// the four names directly.
std::string record_field(const std::string& kind, int offset) {
  if (kind == "etat") return etat_field(offset);
  if (kind == "animation") return animation_field(offset);
  if (kind == "zone") return zone_field(offset);
  static const char* const person[] = {"first etat", "met", "step", "not used by the engine"};
  return person[offset];
}

std::string game_verbatim(const authoring::KeptGame& kept) {
  std::string out;
  text_file(out, "common_texts", kept.common_texts);
  picture_file(out, "title", kept.title);
  if (!kept.colours.empty()) {
    out += "\n# Colour-table files as stored.\n[colours]\n";
    for (const auto& [letter, bytes] : kept.colours) out += std::string(1, letter) + " = " + hex_string(bytes) + "\n";
  }
  // Each section begins with a line break, which leaves a blank line under the heading.
  return out.empty() ? out : HEADING + out;
}

std::string chapter_verbatim(const authoring::KeptChapter& kept) {
  std::string out;
  text_file(out, "texts", kept.texts);
  if (kept.story.stream || !kept.story.patches.empty()) {
    out += "\n[story]\n";
    // Written before the record tables, since after one of their headers the key would land in
    // that table.
    if (kept.story.stream)
      out += "# The story data as stored, packed otherwise than the build would.\nstream = " +
             hex_string(*kept.story.stream) + "\n";
    // Patches are grouped by kind and record so that each table header appears once, as TOML
    // forbids defining a table twice. Records come out in string order, "10" before "2", while the
    // patches within one keep the order they arrived in.
    std::map<std::pair<std::string, std::string>, std::vector<authoring::StoryPatch>> records;
    for (const authoring::StoryPatch& p : kept.story.patches) records[{p.kind, p.record}].push_back(p);
    for (const auto& [record, patches] : records) {
      out += "\n[story." + record.first + "." + record.second + "]\n";
      for (const authoring::StoryPatch& p : patches) {
        out +=
            std::to_string(p.offset) + " = " + std::to_string(p.value) + "  # " + record_field(p.kind, p.offset) + "\n";
      }
    }
  }
  picture_file(out, "presentation", kept.presentation);
  picture_file(out, "pictures", kept.pictures);
  if (kept.tune.header || !kept.tune.after.empty() || kept.tune.stored) {
    out += "\n[tune]\n";
    if (kept.tune.header) out += "header = " + hex_string(*kept.tune.header) + "\n";
    if (!kept.tune.after.empty())
      out += "# The bytes after the tune's loop.\nafter = " + hex_string(kept.tune.after) + "\n";
    if (kept.tune.stored)
      out += "# The tune as stored, in place of tune.txt.\nstored = " + hex_string(*kept.tune.stored) + "\n";
  }
  return out.empty() ? out : HEADING + out;
}

}  // namespace vorn2::studio

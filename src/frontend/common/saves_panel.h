#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"
#include "frontend/common/saved_slots.h"
#include "platform/adapter.h"

namespace vorn2 {

// One of the ten slots as the saved games' panel shows it.
struct SlotView {
  int digit = 0;
  enum class Kind { Empty, Game, NotAGame } kind = Kind::Empty;
  std::string heading;  // the chapter's heading as the game names it
  int persons_met = 0;
  std::string date;                    // when it was written, in the player's language
  std::optional<RgbaPicture> picture;  // the scene when it was saved, when one was kept
};

// The ten slots, from the files of the save folder: `heading` gives a
// chapter's heading (counted from 1) as the game names it, `picture` the
// picture kept for a save's bytes.
std::vector<SlotView> slot_views(
    const std::vector<SavedSlot>& slots, Language language,
    const std::function<std::optional<std::string>(int chapter)>& heading,
    const std::function<std::optional<RgbaPicture>(std::span<const std::uint8_t> save)>& picture);

// A slot's lines of text: "3  Chapitre 4 : la forêt", then the persons met
// and the date (or that the slot is empty, or holds no saved game).
std::vector<std::string> slot_text(const SlotView& slot, Language language);

// When a file was written, as the panel says it: "31/12/2026 19:05" or
// "2026-12-31 19:05", in local time.
std::string slot_date(std::time_t written, Language language);

// The panel drawn: a heading, the ten slots in two columns of five with
// their pictures, and a line on how to leave. Picking: the game asks for a
// slot, and a click on one types its digit.
struct SavesPanel {
  RgbaPicture picture;
  std::vector<Rect> slots;  // by digit, in the picture's pixels
};
SavesPanel saves_panel(const std::vector<SlotView>& slots, Language language, bool picking);
// The slot's digit under x, y of the panel's picture.
std::optional<int> slot_at(const SavesPanel& panel, int x, int y);

// The picture kept with a save: the scene at SAVE_PICTURE_WIDTH x
// SAVE_PICTURE_HEIGHT, 4:3, by area averaging.
inline constexpr int SAVE_PICTURE_WIDTH = 64;
inline constexpr int SAVE_PICTURE_HEIGHT = 48;
RgbaPicture save_picture(const RgbImage& scene);
// The name of a save's picture, from the save's bytes alone, so that a
// picture never belongs to another save: a 128-bit digest in hex, ".png".
std::string save_picture_name(std::span<const std::uint8_t> save);

}  // namespace vorn2

/*
 * Builds the sources of a small but complete game for end-to-end tests and gives the positions and
 * numbers that go with it. The stories and texts are raw strings, which write_seven_chapter_game
 * puts into a TestGame's source folder, joining each story to a [zones] table made by zones(). The
 * cell constants have to fall inside those zone areas, and the numeric constants repeat the order
 * of entries in the strings, so neither side can change alone. The function only writes and copies
 * sources: the caller runs build() afterwards, and the example game's pictures and tunes have to
 * be in place before.
 */
#pragma once
#include <filesystem>
#include <string>

#include "e2e/script.h"
#include "support/test_game.h"

namespace vorn2::test {

// The cells that every chapter of the seven-chapter game answers to.
inline constexpr Cell NOWHERE{1, 1};
// By the hot spot rule of Cell, row 18, column 6 is pixel (51, 149), inside previous_choice's area
// of x 48 to 79 and y 144 to 159. The other cells follow from their areas in the same way.
inline constexpr Cell PREVIOUS_CHOICE{18, 6};  // zone 1
inline constexpr Cell NEXT_CHOICE{20, 6};      // zone 2
// Row 23 puts the hot spot at y 189, below the talk area, which ends at y 183. Columns 1 and 3
// give x 11 and 27, on either side of the border between x 23 and 24.
inline constexpr Cell PREVIOUS_PERSON{23, 1};  // zone 3
inline constexpr Cell NEXT_PERSON{23, 3};      // zone 4
inline constexpr Cell TALK{18, 1};             // zone 5
inline constexpr Cell CONFIRM{22, 6};          // zone 6
inline constexpr Cell MEET{5, 17};             // zone 7
// Only chapter 0 passes this zone to zones(). Its area starts at (244, 12), and column 31 is the
// first to reach it: x is 251 there, but 243 in column 30.
inline constexpr Cell PICTURE_1{1, 31};        // zone 8

// Story flags of the game (game.toml numbers them from 20).
inline constexpr int MET_THE_CAPTAIN = 20;
// No story here sets this flag, so the captain's "thanks" choice, which requires it, takes its
// `otherwise` branch.
inline constexpr int HAS_TICKET = 21;
inline constexpr int THANKED = 22;
// Set by the choice of captain_sea in chapter 0; required there by sailor_waiting and in chapter 1
// by the hermit's "ask_way".
inline constexpr int KNOWS_THE_WAY = 23;
inline constexpr int ATE_SOUP = 24;

// Chapter 0 in numbers: persons, their first etats, texts and frames, in the
// order the sources give them.
namespace harbour {
inline constexpr int CAPTAIN = 1, SAILOR = 2, COOK = 3, PILOT = 4;
// Etats are numbered from 0 through the whole chapter, not per person: the captain's four take 0
// to 3, so the sailor's first is 4. An etat inserted in HARBOUR_STORY shifts all those after it.
inline constexpr int CAPTAIN_HELLO = 0, CAPTAIN_SHIP = 1, CAPTAIN_SEA = 2, CAPTAIN_COOK = 3;
inline constexpr int SAILOR_WAITING = 4, SAILOR_READY = 5, COOK_HELLO = 6, PILOT_HELLO = 7;
// Texts count from 1 in the order of HARBOUR_TEXTS, choice texts included: captain_hello is 1, the
// three questions are 2 to 4, and so captain_ship is 5.
inline constexpr int TEXT_CAPTAIN_SHIP = 5, TEXT_CAPTAIN_SEA = 7, TEXT_SAILOR_NOT_YET = 9, TEXT_SAILOR_READY = 10;
inline constexpr int TEXT_COOK_HELLO = 12;
// The four portraits take frames 1 to 4, so the first [[picture]], the ship, is 5; the two gulls
// are 6 and 7, and the map is 8. Animations are numbered apart, from 50.
inline constexpr int FRAME_SHIP = 5, FRAME_MAP = 8, ANIMATION_GULLS = 50;
}  // namespace harbour

// Chapter 1: the hermit, and a parrot nobody meets.
namespace island {
inline constexpr int HERMIT = 1, PARROT = 2;
// The same chapter-wide count as in the harbour: the hermit's four etats come first, which leaves
// 4 for the parrot's.
inline constexpr int HERMIT_HELLO = 0, HERMIT_MAP = 1, HERMIT_LOST = 2, HERMIT_BYE = 3, PARROT_HELLO = 4;
}  // namespace island

namespace seven_chapters {

// The order of this list gives the flag numbers above: the first name is 20 and the fifth 24. Add
// new names at the end to keep the constants valid.
inline const char* const GAME = R"(flags = ["met_the_captain", "has_ticket", "thanked", "knows_the_way", "ate_soup"]
)";

inline const char* const COMMON = R"(@chapter_0
{at 19 12}{colour 14}Chapitre 1 : le port

@chapter_1
{at 19 12}{colour 14}Chapitre 2 : l'île

@chapter_2
{at 19 12}{colour 14}Chapitre 3 : la mer

@chapter_3
{at 19 12}{colour 14}Chapitre 4 : le vent

@chapter_4
{at 19 12}{colour 14}Chapitre 5 : la pluie

@chapter_5
{at 19 12}{colour 14}Chapitre 6 : la nuit

@chapter_6
{at 19 12}{colour 14}Chapitre 7 : le retour

@after_title
{at 11 8}Une aventure en sept chapitres.
{at 13 8}Appuyez sur une touche.

@slot_done
{at 19 10}C'est fait.

@slot_prompt
{at 19 10}Quelle partie (0 à 9) ?
)";

// The zones of every chapter; `meet` and the picture zone come from the chapter.
inline std::string zones(const std::string& meet, const std::string& more = "") {
  // `meet` lands inside a TOML array, so it has to hold names already quoted and separated by
  // commas. `more` follows under the same [zones] header and can therefore only add zone lines.
  // The result goes after a story, since it opens a new table.
  return "[zones]\n"
         "talk = { area = [8, 144, 39, 183] }\n"
         "previous_person = { area = [8, 184, 23, 191] }\n"
         "next_person = { area = [24, 184, 39, 191] }\n"
         "previous_choice = { area = [48, 144, 79, 159] }\n"
         "next_choice = { area = [48, 160, 79, 175] }\n"
         "confirm = { area = [48, 176, 79, 191] }\n"
         "meet = { area = [136, 40, 231, 103], persons = [" +
         meet + "] }\n" + more;
}

// The chapter ends through the sailor's "leave". He gets there in two ways: "thanks" moves him
// straight to sailor_ready, or captain_sea's choice sets knows_the_way, which unblocks
// sailor_waiting. The pilot is there as the target of end_chapter and is not among the persons of
// the meet zone.
inline const char* const HARBOUR_STORY = R"(
[[person]]
name = "captain"
portrait = "captain.png"

  [[person.etat]]
  name = "captain_hello"
  text = "captain_hello"
  sets = ["turn_1", "met_the_captain"]

    [[person.etat.choice]]
    text = "ask_ship"
    goto = "captain_ship"

    [[person.etat.choice]]
    text = "ask_sea"
    goto = "captain_sea"

    [[person.etat.choice]]
    text = "ask_cook"
    goto = "captain_cook"

  # Nobody has a ticket: the choice moves the sailor on and silences the
  # captain, and thanks him all the same.
  [[person.etat]]
  name = "captain_ship"
  text = "captain_ship"
  picture = "ship"
  at = [128, 40]

    [[person.etat.choice]]
    text = "thanks"
    requires = ["has_ticket"]
    goto = "captain_hello"
    otherwise = ["sailor_ready", "captain:silent"]
    sets = ["thanked"]

  [[person.etat]]
  name = "captain_sea"
  text = "captain_sea"
  picture = "gulls"

    [[person.etat.choice]]
    goto = "captain_ship"
    sets = ["knows_the_way", "picture_1_open"]

  [[person.etat]]
  name = "captain_cook"
  text = "captain_cook"

    [[person.etat.choice]]
    goto = "captain_hello"

[[person]]
name = "sailor"
portrait = "sailor.png"

  [[person.etat]]
  name = "sailor_waiting"
  requires = ["knows_the_way"]
  text = "sailor_ready"
  blocked_text = "sailor_not_yet"
  blocked_picture = "map"
  blocked_at = [200, 16]

    [[person.etat.choice]]
    text = "leave"
    goto = ["pilot:end_chapter", "sailor:silent"]

  [[person.etat]]
  name = "sailor_ready"
  text = "sailor_ready"

    [[person.etat.choice]]
    text = "leave"
    goto = ["pilot:end_chapter", "sailor:silent"]

[[person]]
name = "cook"
portrait = "cook.png"

  [[person.etat]]
  name = "cook_hello"
  text = "cook_hello"
  sets = ["ate_soup"]

    [[person.etat.choice]]
    text = "more_soup"
    goto = "cook_hello"

    [[person.etat.choice]]
    text = "no_thanks"
    goto = "cook:silent"

[[person]]
name = "pilot"
portrait = "pilot.png"

  [[person.etat]]
  name = "pilot_hello"
  text = "pilot_hello"

    [[person.etat.choice]]
    goto = "pilot:silent"

[[picture]]
name = "ship"
file = "ship.png"

[[picture]]
name = "gull_1"
file = "gull_1.png"

[[picture]]
name = "gull_2"
file = "gull_2.png"

[[picture]]
name = "map"
file = "map.png"

[[animation]]
name = "gulls"
frames = [
  { picture = "gull_1", at = [40, 16] },
  { picture = "gull_2", at = [64, 12] },
  { picture = "gull_1", at = [88, 16] },
]
)";

// Speech starts at row 18 and choices at row 22, so a two-line speech, which reaches row 19, stays
// clear of the choice below it.
inline const char* const HARBOUR_TEXTS = R"(@captain_hello
{at 18 10}Bonjour, je suis le
capitaine de « La Mouette ».

@ask_ship
{at 22 10}{colour 11}Parlez-moi du bateau.

@ask_sea
{at 22 10}{colour 11}Et la mer, elle est calme ?

@ask_cook
{at 22 10}{colour 11}Et le cuisinier ?

@captain_ship
{at 18 10}Il est vieux mais sûr.
Avez-vous un billet ?

@thanks
{at 22 10}{colour 11}Merci, capitaine.

@captain_sea
{at 18 10}Suivez les mouettes.

@captain_cook
{at 18 10}Il fait une bonne soupe.

@sailor_not_yet
{at 18 10}Le capitaine veut d'abord
vous voir.

@sailor_ready
{at 18 10}Tout est prêt. On part ?

@leave
{at 22 10}{colour 11}En route pour l'île !

@cook_hello
{at 18 10}Une soupe bien chaude ?

@more_soup
{at 22 10}{colour 11}Oui, encore !

@no_thanks
{at 22 10}{colour 11}Non merci.

@pilot_hello
{at 18 10}Je tiens la barre.
)";

// Every way out passes through hermit_bye, whose choice ends the chapter. Without knows_the_way,
// "ask_way" leads to hermit_lost and back to hermit_hello, so the player can go round until
// "goodbye" is chosen.
inline const char* const ISLAND_STORY = R"(
[[person]]
name = "hermit"
portrait = "hermit.png"

  [[person.etat]]
  name = "hermit_hello"
  text = "hermit_hello"

    [[person.etat.choice]]
    text = "ask_way"
    requires = ["knows_the_way"]
    goto = "hermit_map"
    otherwise = "hermit_lost"

    [[person.etat.choice]]
    text = "goodbye"
    goto = "hermit_bye"

  [[person.etat]]
  name = "hermit_map"
  text = "hermit_map"

    [[person.etat.choice]]
    text = "thanks_hermit"
    goto = "hermit_bye"

  [[person.etat]]
  name = "hermit_lost"
  text = "hermit_lost"

    [[person.etat.choice]]
    goto = "hermit_hello"

  [[person.etat]]
  name = "hermit_bye"
  text = "hermit_bye"

    [[person.etat.choice]]
    goto = "hermit:end_chapter"

[[person]]
name = "parrot"
portrait = "parrot.png"

  [[person.etat]]
  name = "parrot_hello"
  text = "parrot_hello"

    [[person.etat.choice]]
    goto = "parrot:silent"
)";

inline const char* const ISLAND_TEXTS = R"(@hermit_hello
{at 18 10}Un ermite vous salue :
« Bienvenue sur mon île. »

@ask_way
{at 22 10}{colour 11}Où est le trésor ?

@goodbye
{at 22 10}{colour 11}Au revoir !

@hermit_map
{at 18 10}Alors suivez le soleil.

@thanks_hermit
{at 22 10}{colour 11}Merci !

@hermit_lost
{at 18 10}Sans carte, vous tournerez
en rond.

@hermit_bye
{at 18 10}Bon voyage.

@parrot_hello
{at 18 10}Coco !
)";

// Chapters 2 to 5: a guide whose only etat ends the chapter at once.
inline const char* const GUIDE_STORY = R"(
[[person]]
name = "guide"
portrait = "guide.png"

  [[person.etat]]
  name = "guide_hello"
  text = "guide_hello"

    [[person.etat.choice]]
    goto = "guide:end_chapter"
)";

inline const char* const GUIDE_TEXTS = R"(@guide_hello
{at 18 10}Continuons la route.
)";

// Chapter 6: the narrator's etat draws frame 13 at (0, 0), which ends the game.
inline const char* const ENDING_STORY = R"(
[[person]]
name = "narrator"
portrait = "narrator.png"

  [[person.etat]]
  name = "narrator_end"
  text = "narrator_end"
  picture = "the_end"
  at = [0, 0]

[[picture]]
name = "the_end"
file = "end.png"
frame = 13
)";

inline const char* const ENDING_TEXTS = R"(@narrator_end
{at 18 10}Et voilà toute l'histoire.
)";

}  // namespace seven_chapters

// Writes the sources of a seven-chapter game over the example game's, using
// its pictures and tunes: chapter 0 in a harbour with four persons, chapter 1
// on an island, chapters 2 to 5 that a guide ends at once, and chapter 6 whose
// last etat draws the final picture.
inline void write_seven_chapter_game(TestGame& game) {
  namespace fs = std::filesystem;
  using namespace seven_chapters;
  const fs::path& src = game.sources();
  auto copy = [&src](const std::string& from, const std::string& to) {
    // Both paths are relative to the source folder. Overwriting lets a file the example game
    // already has be replaced; a missing source throws, as no error code is passed.
    fs::copy_file(src / from, src / to, fs::copy_options::overwrite_existing);
  };
  game.write("game.toml", GAME);
  game.write("common.txt", COMMON);

  game.write("chapter0/story.toml",
             HARBOUR_STORY + zones(R"("captain", "sailor", "cook")",
                                   "picture_1 = { area = [244, 12, 283, 51], picture = \"map\" }\n"));
  game.write("chapter0/texts.txt", HARBOUR_TEXTS);
  copy("chapter1/hermit.png", "chapter0/cook.png");
  // The pilot's portrait is needed although nobody meets him through the zone, because his entry
  // in the story names the file.
  copy("chapter0/captain.png", "chapter0/pilot.png");

  game.write("chapter1/story.toml", ISLAND_STORY + zones(R"("hermit")"));
  game.write("chapter1/texts.txt", ISLAND_TEXTS);
  copy("chapter0/sailor.png", "chapter1/parrot.png");

  for (int chapter = 2; chapter <= 6; ++chapter) {
    const std::string folder = "chapter" + std::to_string(chapter);
    // copy_file does not create folders, so this has to come before the copies; a folder that
    // already exists is no error.
    fs::create_directories(src / folder);
    // Even chapters borrow the harbour's scene, panel and tune, odd ones the island's: 2, 4 and 6
    // from chapter 0, 3 and 5 from chapter 1.
    const std::string from = chapter % 2 == 0 ? "chapter0/" : "chapter1/";
    for (const char* file : {"scene.png", "panel.png", "tune.txt"}) copy(from + file, folder + "/" + file);
    // Chapter 6 uses the loop only for its folder, backdrop and tune; its own story, texts and
    // portrait are written after it.
    if (chapter < 6) {
      game.write(folder + "/story.toml", GUIDE_STORY + zones(R"("guide")"));
      game.write(folder + "/texts.txt", GUIDE_TEXTS);
      copy("chapter0/captain.png", folder + "/guide.png");
    }
  }
  game.write("chapter6/story.toml", ENDING_STORY + zones(R"("narrator")"));
  game.write("chapter6/texts.txt", ENDING_TEXTS);
  copy("chapter1/hermit.png", "chapter6/narrator.png");
  // The final picture: a yellow and blue checkerboard over the whole screen.
  game.picture("chapter6/end.png", 320, 200, [](int x, int y) { return (x / 40 + y / 40) % 2 == 0 ? 14 : 1; });
}

}  // namespace vorn2::test

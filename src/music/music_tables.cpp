#include "music/music_player.h"

namespace vorn2 {

// Indexed by the low five bits of an octave code: 81h, 82h, 84h and 88h are
// the four upper octaves, highest first; the others the lowest.
const std::array<std::uint16_t, 9> OCTAVE_BASES{0, 48, 36, 0, 24, 0, 0, 0, 12};

// Timer channel 2 divisors, one equal-tempered semitone apart from about 151 Hz up.
const std::array<std::uint16_t, 96> NOTE_DIVISORS{
    7902, 7458, 7040, 6644, 6271, 5919, 5587, 5274, 4978, 4699, 4435, 4186,  //
    3951, 3729, 3520, 3322, 3136, 2960, 2794, 2637, 2489, 2349, 2217, 2093,  //
    1976, 1865, 1760, 1661, 1568, 1480, 1397, 1318, 1245, 1175, 1109, 1046,  //
    987,  932,  880,  830,  783,  739,  698,  659,  622,  587,  554,  523,   //
    493,  466,  440,  415,  391,  369,  349,  329,  311,  293,  277,  261,   //
    246,  233,  220,  207,  195,  184,  174,  164,  155,  146,  138,  130,   //
    123,  116,  110,  103,  97,   92,   87,   82,   77,   73,   69,   65,    //
    61,   58,   55,   51,   48,   46,   43,   41,   38,   36,   34,   32};

}  // namespace vorn2

// Standard MIDI Files from compiled scores.
#include <algorithm>

#include "tools/sounds/score.h"

namespace {

// Holds an absolute tick; PutTrack sorts by it and turns it into the distance from the event
// before.
struct Event {
    int64_t tick;
    int order; // at one tick: controls first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

// Splits the value into 7-bit groups, lowest first, then emits them in reverse; each byte but the
// last has its top bit set. 480 becomes 0x83 0x60 (3 * 128 + 96). Five bytes hold a full 32-bit
// value.
void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t buffer[5];
    int n = 0;
    buffer[n++] = static_cast<uint8_t>(value & 0x7F);
    while ((value >>= 7) != 0) buffer[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (n > 0) out.push_back(buffer[--n]);
}

void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTrack(std::vector<uint8_t>& file, std::vector<Event> events, int64_t end) {
    // Stability keeps events of equal tick and order as they were added, so a part's name, program
    // and controllers come out in the listed order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick || (a.tick == b.tick && a.order < b.order); });
    std::vector<uint8_t> body;
    int64_t at = 0;
    for (const Event& e : events) {
        // Capping at the end keeps the last distance from going negative, which the unsigned cast
        // would turn into a huge delay.
        const int64_t tick = std::min(e.tick, end);
        PutVariable(body, static_cast<uint32_t>(tick - at));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        at = tick;
    }
    // The rest of the piece is counted before the end-of-track event, so every track lasts the
    // full length even when its last notes stop early.
    PutVariable(body, static_cast<uint32_t>(end - at));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk length precedes the data, hence the separate body buffer.
    PutBig(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
}

std::vector<uint8_t> Meta(uint8_t type, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes{0xFF, type, static_cast<uint8_t>(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<uint8_t> Name(const std::string& name) { return Meta(0x03, std::vector<uint8_t>(name.begin(), name.end())); }

} // namespace

std::vector<uint8_t> WriteStandardMidiFile(const Score& score) {
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // One track more than the parts: the first holds only tempo and metre.
    PutBig(file, static_cast<uint32_t>(score.parts.size() + 1), 2);
    PutBig(file, kTicksPerQuarter, 2);

    // At tempo 120 this is 500000, stored below as the three bytes 07 A1 20. The tempo must not be
    // zero.
    const uint32_t quarter_us = 60000000u / static_cast<uint32_t>(score.tempo);
    // The metre event stores the beat unit as a power of two: 8 gives 3.
    int unit_power = 0;
    while ((1 << unit_power) < score.beat_unit) ++unit_power;
    PutTrack(file,
             {Event{0, 0, Meta(0x51, {static_cast<uint8_t>(quarter_us >> 16), static_cast<uint8_t>(quarter_us >> 8), static_cast<uint8_t>(quarter_us)})},
              Event{0, 0, Meta(0x58, {static_cast<uint8_t>(score.beats), static_cast<uint8_t>(unit_power), 24, 8})}},
             score.length_ticks);

    for (const ScorePart& part : score.parts) {
        // The channel is or-ed into the low four bits of the status bytes, so it must be 0 to 15.
        const auto ch = static_cast<uint8_t>(part.channel);
        std::vector<Event> events{
            {0, 0, Name(part.name)},
            {0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(part.program)}},
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(part.volume)}},
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(part.pan)}},
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(part.reverb)}},
        };
        for (const ScoreNote& n : part.notes) {
            if (n.tick >= score.length_ticks) continue;
            const auto pitch = static_cast<uint8_t>(n.pitch);
            events.push_back({n.tick, 2, {static_cast<uint8_t>(0x90 | ch), pitch, static_cast<uint8_t>(n.velocity)}});
            // Order 1 puts this note-off before a note-on at the same tick, so a repeated pitch is
            // released and struck again instead of being cut off at once.
            events.push_back({std::min(n.tick + n.length, score.length_ticks), 1, {static_cast<uint8_t>(0x80 | ch), pitch, 0}});
        }
        PutTrack(file, events, score.length_ticks);
    }
    return file;
}

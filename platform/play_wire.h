#pragma once
// The frames of the session service on a TCP connection: a 16-byte head (length of what
// follows the length word, kind, sender, destination; little-endian) and the payload. A frame
// is no longer than the largest message with its head; anything else ends the connection.
#include "platform/codec/cp932.h"
#include "platform/win_play.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace plat::play {

enum class FrameKind : uint32_t {
    Join = 1,          // joiner -> host: application, instance (null: any)
    JoinAccepted = 2,  // host -> joiner: the session's description
    JoinRefused = 3,   // host -> joiner: the reason (a result code)
    CreatePlayer = 4,  // joiner -> host: flags, name
    PlayerId = 5,      // host -> the joiner that asked: its player id
    PlayerCreated = 6, // host -> the other joiners: id, flags, name
    PlayerGone = 7,    // host -> joiners: id, flags
    Message = 8,       // a player's message
    Query = 9,         // searcher -> host: application
    SessionInfo = 10,  // host -> searcher: the session's description and port
    DestroyPlayer = 11 // joiner -> host: its player leaves
};
inline constexpr uint32_t kFrameHeadBytes = 16;
inline constexpr uint32_t kFrameMaxPayload = kPlayMessageMaxBytes;

struct Frame {
    FrameKind kind;
    DPID from;
    DPID to;
    std::string payload;
};

inline void PutU32(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

inline std::string EncodeFrame(const Frame& f) {
    std::string out;
    PutU32(&out, static_cast<uint32_t>(kFrameHeadBytes - 4 + f.payload.size()));
    PutU32(&out, static_cast<uint32_t>(f.kind));
    PutU32(&out, f.from);
    PutU32(&out, f.to);
    out += f.payload;
    return out;
}

enum class FrameRead { Complete, NeedMore, Malformed };

// Takes the first frame off `buffer` when it is whole.
inline FrameRead TakeFrame(std::string* buffer, Frame* out) {
    if (buffer->size() < 4) return FrameRead::NeedMore;
    const uint32_t length = GetU32(buffer->data());
    if (length < kFrameHeadBytes - 4 || length > kFrameHeadBytes - 4 + kFrameMaxPayload) return FrameRead::Malformed;
    if (buffer->size() < 4 + static_cast<size_t>(length)) return FrameRead::NeedMore;
    const uint32_t kind = GetU32(buffer->data() + 4);
    if (kind < static_cast<uint32_t>(FrameKind::Join) || kind > static_cast<uint32_t>(FrameKind::DestroyPlayer))
        return FrameRead::Malformed;
    out->kind = static_cast<FrameKind>(kind);
    out->from = GetU32(buffer->data() + 8);
    out->to = GetU32(buffer->data() + 12);
    out->payload.assign(buffer->data() + kFrameHeadBytes, length - (kFrameHeadBytes - 4));
    buffer->erase(0, 4 + static_cast<size_t>(length));
    return FrameRead::Complete;
}

// A session's description on the wire: flags, instance, application, maximum and current
// players, the host's TCP port, the name (at most kPlaySessionNameMaxBytes).
inline std::string EncodeSession(const DPSESSIONDESC& d, uint16_t port) {
    std::string out;
    PutU32(&out, d.flags);
    out.append(reinterpret_cast<const char*>(d.instance.bytes), 16);
    out.append(reinterpret_cast<const char*>(d.application.bytes), 16);
    PutU32(&out, d.max_players);
    PutU32(&out, d.current_players);
    PutU32(&out, port);
    out += d.session_name.substr(0, Cp932CutLength(d.session_name, kPlaySessionNameMaxBytes));
    return out;
}
inline bool DecodeSession(const std::string& in, DPSESSIONDESC* d, uint16_t* port) {
    constexpr size_t kFixed = 4 + 16 + 16 + 12;
    if (in.size() < kFixed || in.size() > kFixed + kPlaySessionNameMaxBytes) return false;
    d->flags = GetU32(in.data());
    std::memcpy(d->instance.bytes, in.data() + 4, 16);
    std::memcpy(d->application.bytes, in.data() + 20, 16);
    d->max_players = GetU32(in.data() + 36);
    d->current_players = GetU32(in.data() + 40);
    const uint32_t p = GetU32(in.data() + 44);
    if (p == 0 || p > 0xFFFF) return false;
    *port = static_cast<uint16_t>(p);
    d->session_name = in.substr(kFixed);
    return true;
}

// A player's flags and name (at most kPlayNameMaxBytes).
inline std::string EncodePlayer(DPID id, DWORD flags, const std::string& name) {
    std::string out;
    PutU32(&out, id);
    PutU32(&out, flags);
    out += name.substr(0, Cp932CutLength(name, kPlayNameMaxBytes));
    return out;
}
inline bool DecodePlayer(const std::string& in, DPID* id, DWORD* flags, std::string* name) {
    if (in.size() < 8 || in.size() > 8 + kPlayNameMaxBytes) return false;
    *id = GetU32(in.data());
    *flags = GetU32(in.data() + 4);
    *name = in.substr(8);
    return true;
}

} // namespace plat::play

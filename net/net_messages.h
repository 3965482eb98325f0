#pragma once
// The messages between the machines of a network game: their ids, their sizes and the layouts
// of those with more than plain 32-bit fields. Every message starts with its id at +0; the
// integers are little-endian. No sockets here.
#include <cstddef>
#include <cstdint>

enum NetMessageId : int32_t {
    TKCMSG_SETSLOTID = 1,
    TKCMSG_SETSLOTDATA = 2,
    TKCMSG_REJECTPLAYER = 3,
    TKCMSG_NEXTMAPSELECT = 4,
    TKCMSG_NEXTGAMESETTING = 5,
    TKCMSG_GAMESETTING_GAME = 7,
    TKCMSG_GAMESETTING_DONE = 8,
    TKCMSG_GAMESETTING_NEXT = 9,
    TKCMSG_ARRANGE_END = 10,
    TKCMSG_GAME_START = 11,
    TKCMSG_CHATDATA = 12,
    TKCMSG_FILETRANSFER_HEADER = 13,
    TKCMSG_FILETRANSFER_DATA = 14,
    TKCMSG_APP_FILETRANSFER = 15,  // local event only: transfer progress
    TKCMSG_RECEIVE_OK = 16,
    TKCMSG_DISCCONECT = 17,
    TKCMSG_GAME_FROM_SERVER = 18,
    TKCMSG_GAME_FROM_CLIENT = 19,
    TKCMSG_YOUR_TURN = 22,
    TKCMSG_ITS_MINE = 23,
    TKCMSG_REQUEST_SEND_ORDER = 24,
    TKCMSG_EXECUTE_THINK_END = 25,
    TKCMSG_SESSION_LOST = 26,  // local event only
    TKCMSG_VOTE = 27,
    TKCMSG_VOTE_RESULT = 28,
    TKCMSG_BUSY_STATE = 29,
    TKCMSG_NOTIFY_VALUE = 30,
    TKCMSG_GAME_OVER = 31,
    TKCMSG_VERSION = 32,
    TKCMSG_PING = 33,
    TKCMSG_PING_REPLY = 34,
    TKCMSG_PHASE_CHANGE = 35,
    TKCMSG_PHASE_END = 36,
    TKCMSG_ORDER = 38,
    TKCMSG_ORDER_REQUEST = 39,
    TKCMSG_PRODUCTION = 40,
    TKCMSG_PRODUCTION_REQUEST = 41,
    TKCMSG_THINK_ORDER = 42,
    TKCMSG_LABEL = 43,
    TKCMSG_LABEL_REQUEST = 44,
};

inline constexpr int kNetSlots = 4;
inline constexpr size_t kSlotNameBytes = 18;     // at most 17 bytes and the NUL
inline constexpr size_t kSlotVersionBytes = 16;  // at most 15 bytes and the NUL
inline constexpr size_t kChatTextBytes = 85;
// The largest message: a transfer chunk of 10,240 bytes behind its 16-byte head.
inline constexpr size_t kLargestNetMessage = 10256;

#pragma pack(push, 1)
// TKCMSG_SETSLOTDATA: the host's slot table.
struct SlotDataMessage {
    int32_t id;
    uint32_t state[kNetSlots];  // low four bits: 0 free, 1 occupied
    char name[kNetSlots][kSlotNameBytes];
    char version[kNetSlots][kSlotVersionBytes];
};
// TKCMSG_CHATDATA. The text is "%d%s>%s": the sender's slot digit, its name, '>' and the line.
struct ChatMessage {
    int32_t id;
    uint16_t recipients;  // bit n - 1 = nation n
    uint16_t senderSlot;
    char text[kChatTextBytes];
};
// TKCMSG_VERSION.
struct VersionMessage {
    int32_t id;
    int32_t slot;
    char version[kSlotVersionBytes];
};
// The payload of TKCMSG_ORDER and TKCMSG_ORDER_REQUEST: one person's command as this machine
// executed it, with the choices its dialogs took, so every machine repeats the same action.
struct OrderRelayRecord {
    uint16_t party;          // acting party index
    uint16_t nation;         // acting nation 1 to 4
    uint16_t sourceX, sourceY;
    uint16_t currentX, currentY;
    uint16_t afterX, afterY;
    uint16_t selection;      // low 8 bits of the selection state
    uint16_t command;        // pending command (low 8 bits of the command word)
    uint16_t targetParty;
    uint16_t targetNation;
    uint16_t targetX, targetY;
    uint16_t answer;         // remembered answer of the command's dialog
    uint32_t battleSeed;     // chosen by the machine that acted
};
// The payload of TKCMSG_LABEL and TKCMSG_LABEL_REQUEST.
struct LabelMessageRecord {
    uint16_t kind;     // 1 terrain or site label, 0 party label
    uint16_t label;    // label index
    uint16_t target;   // site or party index, 0xFFFF none
    char comment[33];  // NUL-terminated, the rest zero
    uint16_t terrain;
    uint16_t hexX, hexY;  // 255, 255 = no hex
    uint8_t last;
};
// The head of every relay message (38 to 44). The words at +4 and +8 carry what a person's order
// chose in its dialogs and the record has no room for (0 in the other messages): the armament
// fired and the pack of a change of armament, each + 1 (0 none).
struct RelayChoices {
    int32_t armament;
    int32_t pack;
};
struct RelayHead {
    int32_t id;
    RelayChoices choices;
    int32_t zero;
};
#pragma pack(pop)
static_assert(sizeof(SlotDataMessage) == 156 && offsetof(SlotDataMessage, name) == 20 &&
              offsetof(SlotDataMessage, version) == 92);
static_assert(sizeof(ChatMessage) == 93 && offsetof(ChatMessage, text) == 8);
static_assert(sizeof(VersionMessage) == 24);
static_assert(sizeof(OrderRelayRecord) == 34 && offsetof(OrderRelayRecord, battleSeed) == 30);
static_assert(sizeof(LabelMessageRecord) == 46 && offsetof(LabelMessageRecord, terrain) == 39 &&
              offsetof(LabelMessageRecord, last) == 45);
static_assert(sizeof(RelayHead) == 16);

// The exact size of a message of `id` (a transfer chunk: its head and one chunk); 0 for an id that
// is never sent between machines.
size_t NetMessageSize(int32_t id);

// 1 for the messages only the host sends: a joiner takes them from the host's player only.
bool IsHostOnlyMessage(int32_t id);
// 1 for the messages only a joiner sends to the host.
bool IsJoinerOnlyMessage(int32_t id);

// The phase payload of TKCMSG_PHASE_CHANGE / TKCMSG_PHASE_END: nation on move in bits 0-3, a nation
// that has just fallen in bits 4-7 (0 none), phase in bits 16-23, turn in bits 24-31.
inline uint32_t PackPhase(int nation, int fallen, int phase, int turn) {
    return (static_cast<uint32_t>(nation) & 0x0F) | ((static_cast<uint32_t>(fallen) & 0x0F) << 4) |
           ((static_cast<uint32_t>(phase) & 0xFF) << 16) | ((static_cast<uint32_t>(turn) & 0xFF) << 24);
}

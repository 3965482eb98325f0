#pragma once
// The network game manager: the four-slot player table, the lobby phase, the game-setting block
// the lobby dialogs edit and the transfer being received. Every message of the game is built by
// one of its senders; every message received is checked and decoded here, on the window thread,
// and its event queued, to be handed out one at a time (DispatchNetEvent) from a posted
// TKWM_NET_EVENT, never while another event's handler runs.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "net/file_transfer.h"
#include "net/net_messages.h"

struct GameSettingBlock;     // net/game_setting_block.h
struct PlayerSettingRecord;  // net/game_setting_block.h

// Destinations of a send: every player but this machine, the host (the server player), or one
// player id (any other value).
inline constexpr int32_t kSendToAll = 0;
inline constexpr int32_t kSendToHost = 1;

// What the manager needs of the session (the stand-in's session object stands behind it).
class NetLink {
public:
    virtual ~NetLink() = default;
    // Sends one message, guaranteed and in order; 0 on success.
    virtual int Send(int32_t to, const uint8_t* data, size_t size) = 0;
    // Stores the slot as the local data of a peer's player, so its departure names the slot.
    virtual void SetPlayerSlot(int32_t playerId, int32_t slot) = 0;
    // Ends admission: at most four players, joining disabled.
    virtual void CloseAdmission() = 0;
    // Flushes what was sent and closes the session.
    virtual void Close() = 0;
};

// Lobby phases.
enum NetPhase : int32_t {
    kNetPhaseNone = 0,
    kNetPhaseLobby = 1,
    kNetPhaseMapChoice = 2,
    kNetPhaseGameSetting = 3,  // also the phase of a game in play
    kNetPhaseInPlay = 4,
    kNetPhaseGameOver = 5,
};
enum NetRole : int32_t { kNetRoleNone = 0, kNetRoleHost = 1, kNetRoleJoiner = 2 };

// Event numbers beside the message ids.
inline constexpr uint16_t kNetEventTransfer = 15;     // argument 1 header, 2 chunk, 3 complete
inline constexpr uint16_t kNetEventSessionLost = 26;

// One event waiting for the window thread: its number, its argument, a value and a copy of the
// message or payload it carries.
struct NetEvent {
    uint16_t event = 0;
    uint16_t argument = 0;
    intptr_t value = 0;
    std::vector<uint8_t> payload;
};
using NetEventHandler = std::function<void(const NetEvent&)>;

// One row of the slot table.
struct NetSlot {
    uint32_t state = 0;  // low four bits: 0 free, 1 occupied
    std::array<char, kSlotNameBytes> name{};
    int32_t playerId = -1;
    std::array<char, kSlotVersionBytes> version{};
    int32_t left = 0;          // 1 once the player said goodbye
    int32_t confirmation = 0;  // host: order of confirming the last transfer
    int32_t progress = 0;      // host: last transfer progress reported
    int32_t thinkingDone = 0;  // host: order of ending its thinking
};

class NetGame {
public:
    NetGame();
    virtual ~NetGame();
    NetGame(const NetGame&) = delete;
    NetGame& operator=(const NetGame&) = delete;

    // --- session ---------------------------------------------------------------------------
    // Sets up the slot table after a successful open (host) or join, sending through `link`.
    // The host takes slot 0 with `localName` and admits players; a joiner waits for its slot.
    void InitSlots(NetLink* link, bool host, const char* localName);
    // Closes the session (after a flush), phase 0, then ResetState.
    void CloseSession();
    // Clears everything but the event target and handlers.
    void ResetState();
    // Says goodbye (to the host from a joiner in the lobby, else to all), then closes.
    int SendDisconnect();

    bool HasSession() const { return link_ != nullptr; }
    int IsHost() const { return role_ == kNetRoleHost; }
    int32_t GetPhase() const { return phase_; }
    int32_t GetOwnPlayerNo() const { return ownSlot_; }
    // The nation index 0 to 3 of a slot (its player-setting record's nation - 1); 255 for none.
    int GetSlotNationIndex(int32_t slot) const;
    const NetSlot& Slot(int slot) const { return slots_[slot]; }
    int32_t SlotOfPlayer(int32_t playerId) const;  // -1 when no slot holds it
    bool Accepting() const { return accepting_ != 0; }
    GameSettingBlock& SettingBlock() { return *block_; }
    const GameSettingBlock& SettingBlock() const { return *block_; }
    TransferReceiveRecord& ReceiveRecord() { return receive_; }

    // --- receiving (the stand-in's receive pass calls these on the window thread) -------------
    // A player joined: the host admits it to the first free slot or rejects it.
    void OnPlayerCreated(int32_t playerId, const char* shortName);
    // A player left: `slot` is its local data (-1 none), `serverPlayer` marks the host's player.
    void OnPlayerDestroyed(int32_t playerId, bool serverPlayer, int32_t slot);
    void OnSessionLost();
    // A message from a peer's player. It is checked (size by id, sender, slots) and decoded;
    // a message that fails is dropped and logged. 1 when it was taken.
    int OnPlayerMessage(int32_t from, const uint8_t* data, size_t size);

    // --- events -------------------------------------------------------------------------------
    // `post` asks the window thread for one TKWM_NET_EVENT; called whenever an event is queued.
    void SetEventPoster(std::function<void()> post) { post_ = std::move(post); }
    // The handler of an event number (lobby, condition and chat dialogs; the relay's own are built in).
    void SetEventHandler(uint16_t event, NetEventHandler handler);
    // Queues an event of this machine (the senders' own events and the transfer's progress).
    void RaiseEvent(uint16_t event, uint16_t argument, intptr_t value, std::vector<uint8_t> payload = {});
    // Runs the handler of the oldest queued event; nothing while a handler runs (it is asked for
    // again when that one returns). 0 always.
    int DispatchNetEvent();
    size_t PendingEvents() const { return events_.size(); }
    // Messages dropped since the session began (each also logged).
    int DroppedMessages() const { return dropped_; }

    // --- senders: each 0 on success, -1 (E_FAIL) when there is no session or the role does not
    // allow the message, else the send's result ------------------------------------------------
    int SendSlotId(int32_t playerId, int32_t slot);             // 1
    int SendSlotData();                                         // 2, and the host's own event 2
    int SendRejectPlayer(int32_t playerId);                     // 3
    int SendNextMapSelect();                                    // 4: admission ends
    int SendNextGameSetting();                                  // 5: clears the block
    int SetGameSettings(const uint8_t* gameRecord, const PlayerSettingRecord* hostRecord);
    int SendGameSettingGame();                                  // 7: advances the slot now editing
    int SendGameSettingDone(const PlayerSettingRecord& record);  // 8
    int SendGameSettingNext(const GameSettingBlock& block, uint32_t timeSeed);  // 9
    int SendChat(uint16_t recipients, const char* line);        // 12, and the own event 12
    int SendTransfer(const OutgoingTransfer& transfer);         // 13 and 14
    int SendReceiveOk(int32_t remaining, int32_t kind);         // 16
    int SendBusyState(int busy);                                // 29
    int SendGameOver();                                         // 31
    int SendVersion();                                          // 32 (the host records its own)
    int SendPhaseChange(uint32_t packed, uint32_t timeLow);     // 35
    int SendPhaseEnd(uint32_t packed);                          // 36
    // 38 or 39, with the choices of the person's dialogs.
    int SendOrder(int32_t id, const OrderRelayRecord& record, const RelayChoices& choices);
    int SendProduction(int32_t id, int nation, uint16_t site, uint16_t weapon);  // 40 or 41
    int SendThinkOrder(const uint8_t* orderRecord56);           // 42
    int SendLabel(int32_t id, const LabelMessageRecord& record);  // 43 or 44

    // The version text this machine reports (the same on every machine of a game).
    static const char* VersionText();

private:
    int Send(int32_t to, const void* data, size_t size);
    int SendFields(int32_t to, std::initializer_list<int32_t> fields);
    int Drop(int32_t id, const char* why);
    void FreeSlot(int32_t slot);
    // Decoding by the machine's role; each answers 1 when the message was taken.
    int DecodeOnHost(uint16_t id, int32_t fromSlot, const uint8_t* data, size_t size);
    int DecodeOnJoiner(uint16_t id, const uint8_t* data, size_t size);
    int DecodeTransfer(uint16_t id, const uint8_t* data, size_t size);
    void TakeSlotData(const uint8_t* data, size_t size);

    NetLink* link_ = nullptr;
    int32_t role_ = kNetRoleNone;
    int32_t phase_ = kNetPhaseNone;
    int32_t ownSlot_ = -1;
    int32_t accepting_ = 0;
    int32_t versionSent_ = 0;
    int32_t playerLeft_ = 0;
    int32_t dropped_ = 0;
    std::array<NetSlot, kNetSlots> slots_{};
    std::unique_ptr<GameSettingBlock> block_;
    TransferReceiveRecord receive_;

    std::function<void()> post_;
    std::array<NetEventHandler, 64> handlers_{};
    std::deque<NetEvent> events_;
    bool dispatching_ = false;
    int refused_ = 0;  // TKWM_NET_EVENTs that came while a handler ran
};

// Where dropped messages are logged (standard error unless set; null restores it).
void SetNetDropLog(void (*log)(int32_t id, const char* why));

// The manager of this program (made at start-up), or null before it.
NetGame* GetNetGame();
void SetNetGame(NetGame* manager);

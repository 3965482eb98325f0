/*
 * Keeps one machine's state of a network game and turns messages into events. OnPlayerMessage
 * checks length, role and sender, then DecodeOnHost or DecodeOnJoiner updates the slots, the
 * settings block or the phase and queues an event, which DispatchNetEvent later gives to its
 * handler, one event per call. The host owns the slot table and the settings block and sends them
 * whole, so joiners overwrite their copies instead of merging. InitSlots must come first: without
 * a link, sends fail and arrivals are ignored.
 */
#include "net/net_game.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "net/game_setting_block.h"
#include "platform/codec/cp932.h"

namespace {

constexpr int kFail = -1;  // E_FAIL's meaning to the callers: no session, or not this role's message
// DirectPlay's id for the server player; on a joiner, host-only messages must come from it.
constexpr int32_t kServerPlayer = 1;
// Compared with the low four bits of a slot's state only; 0 in those bits means the slot is free.
constexpr uint32_t kSlotOccupied = 1;
// Added only while the table is being sent: the host's row holds "1.00" and joiners receive
// "TQ2-V1.00".
constexpr const char* kVersionPrefix = "TQ2-V";
constexpr const char* kNoVersion = "----";

// Not owned; whoever registers the manager also keeps it alive.
NetGame* gNetGame = nullptr;

void LogToStandardError(int32_t id, const char* why) {
    std::fprintf(stderr, "network: message %d dropped: %s\n", id, why);
}
void (*gDropLog)(int32_t, const char*) = LogToStandardError;

int32_t ReadWord(const uint8_t* data, size_t offset) {
    // Copied rather than cast, since a received buffer need not be aligned for a 32-bit read.
    int32_t value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// "接続中": the version of a slot that has not reported one yet.
const std::string& ConnectingText() {
    static const std::string text = Utf8ToCp932("接続中");
    return text;
}

// Copies a received text field into `out`, cut to its size less one keeping double-byte
// characters whole, and terminated.
template <size_t N>
void CopyField(std::array<char, N>& out, const char* field, size_t width) {
    // Clearing the whole field first leaves no rest of a longer earlier text, which matters
    // because SendSlotData copies the names at full width.
    out.fill(0);
    CopyCp932ToBuffer(FixedFieldToString(field, width), out.data(), N);
}

template <size_t N>
std::string Text(const std::array<char, N>& field) {
    return FixedFieldToString(field.data(), N);
}

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kNetSlots; }

} // namespace

NetGame* GetNetGame() { return gNetGame; }
// Null brings back the default log, so Drop can call through the pointer without a test.
void SetNetDropLog(void (*log)(int32_t id, const char* why)) { gDropLog = log ? log : LogToStandardError; }
void SetNetGame(NetGame* manager) { gNetGame = manager; }

NetGame::NetGame() : block_(std::make_unique<GameSettingBlock>()) {
    ResetState();
}

NetGame::~NetGame() {
    // A manager that has already been replaced must not unregister its successor.
    if (gNetGame == this) gNetGame = nullptr;
}

const char* NetGame::VersionText() { return "1.00"; }

// Forgets the session but leaves the handlers, the post callback and the dispatching mark alone.
// Handlers therefore serve later sessions too, and a handler may close the session while it is
// itself being dispatched.
void NetGame::ResetState() {
    link_ = nullptr;
    role_ = kNetRoleNone;
    phase_ = kNetPhaseNone;
    ownSlot_ = -1;
    accepting_ = 0;
    versionSent_ = 0;
    playerLeft_ = 0;
    dropped_ = 0;
    slots_ = {};
    std::memset(block_.get(), 0, sizeof(GameSettingBlock));
    receive_ = TransferReceiveRecord();
    events_.clear();
    // The queue is empty now, so no notices are owed for refused dispatches.
    refused_ = 0;
}

void NetGame::InitSlots(NetLink* link, bool host, const char* localName) {
    ResetState();
    link_ = link;
    phase_ = kNetPhaseLobby;
    // A joiner starts without a slot: ownSlot_ stays -1 until TKCMSG_SETSLOTID arrives, and its
    // version is reported only then.
    if (!host) {
        role_ = kNetRoleJoiner;
        return;
    }
    role_ = kNetRoleHost;
    ownSlot_ = 0;
    accepting_ = 1;
    slots_[0].state = kSlotOccupied;
    CopyField(slots_[0].name, localName ? localName : "", std::strlen(localName ? localName : ""));
    // On the host this sends nothing; it writes the version into row 0.
    SendVersion();
}

void NetGame::CloseSession() {
    if (link_) link_->Close();
    // This also drops the link, so a second call closes nothing.
    ResetState();
}

int NetGame::SendDisconnect() {
    if (!link_) return kFail;
    // A joiner still in the lobby tells only the host; in later phases, and from the host, the
    // goodbye goes to everyone.
    const int32_t to = role_ == kNetRoleJoiner && phase_ == kNetPhaseLobby ? kSendToHost : kSendToAll;
    // Must come before CloseSession, which clears both the link and the slot number being sent.
    const int result = SendFields(to, {TKCMSG_DISCCONECT, ownSlot_});
    CloseSession();
    return result;
}

int NetGame::GetSlotNationIndex(int32_t slot) const {
    if (!IsSlot(slot)) return 255;
    const int32_t nation = block_->players[slot].nation;
    // Turns nations 1 to 4 into indexes 0 to 3: nation 3 gives 2, while 0 (none chosen) gives 255,
    // the same answer as a slot out of range.
    return nation >= 1 && nation <= 4 ? nation - 1 : 255;
}

int32_t NetGame::SlotOfPlayer(int32_t playerId) const {
    for (int slot = 0; slot < kNetSlots; ++slot)
        if ((slots_[slot].state & 0x0F) == kSlotOccupied && slots_[slot].playerId == playerId) return slot;
    return -1;
}

// --- sending ----------------------------------------------------------------------------------

int NetGame::Send(int32_t to, const void* data, size_t size) {
    if (!link_) return kFail;
    return link_->Send(to, static_cast<const uint8_t*>(data), size);
}

int NetGame::SendFields(int32_t to, std::initializer_list<int32_t> fields) {
    // Each field takes four bytes in the order given, so the third field lies at byte 8; the
    // decoders read by these offsets.
    return Send(to, fields.begin(), fields.size() * sizeof(int32_t));
}

int NetGame::SendSlotId(int32_t playerId, int32_t slot) {
    if (role_ != kNetRoleHost) return kFail;
    // Sent to the one new player only; the others learn of it from the slot table.
    return SendFields(playerId, {TKCMSG_SETSLOTID, slot});
}

int NetGame::SendSlotData() {
    if (role_ != kNetRoleHost || !link_) return kFail;
    SlotDataMessage message{};
    message.id = TKCMSG_SETSLOTDATA;
    for (int slot = 0; slot < kNetSlots; ++slot) {
        message.state[slot] = slots_[slot].state;
        std::memcpy(message.name[slot], slots_[slot].name.data(), kSlotNameBytes);
        const std::string version = Text(slots_[slot].version);
        // The connecting text goes out bare. The prefix is put on the outgoing copy, not on the
        // row, so repeated sends don't pile prefixes up.
        const std::string shown = version == ConnectingText() ? version : kVersionPrefix + version;
        CopyCp932ToBuffer(shown, message.version[slot], kSlotVersionBytes);
    }
    const int result = Send(kSendToAll, &message, sizeof message);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
    // The host raises for itself the event a joiner raises in TakeSlotData, with the same payload
    // layout.
    RaiseEvent(TKCMSG_SETSLOTDATA, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof message));
    return result;
}

int NetGame::SendRejectPlayer(int32_t playerId) {
    if (role_ != kNetRoleHost) return kFail;
    return SendFields(playerId, {TKCMSG_REJECTPLAYER, 0});
}

int NetGame::SendNextMapSelect() {
    if (role_ != kNetRoleHost || !link_) return kFail;
    // From here on new players are ignored, and a joiner's goodbye frees its slot at once instead
    // of waiting for the session to report the departure.
    accepting_ = 0;
    link_->CloseAdmission();
    phase_ = kNetPhaseMapChoice;
    return SendFields(kSendToAll, {TKCMSG_NEXTMAPSELECT});
}

int NetGame::SendNextGameSetting() {
    if (role_ != kNetRoleHost) return kFail;
    const int result = SendFields(kSendToAll, {TKCMSG_NEXTGAMESETTING});
    accepting_ = 0;
    // A zeroed block also puts the turn back to slot 0, the host, so the next SendGameSettingGame
    // passes it to the first joiner.
    std::memset(block_.get(), 0, sizeof(GameSettingBlock));
    return result;
}

int NetGame::SetGameSettings(const uint8_t* gameRecord, const PlayerSettingRecord* hostRecord) {
    if (role_ != kNetRoleHost) return kFail;
    // A null record leaves that part of the block as it was, but the send below still moves the
    // turn on.
    if (gameRecord) std::memcpy(&block_->game, gameRecord, sizeof(GameSettingRecord));
    if (hostRecord) block_->players[0] = *hostRecord;
    return SendGameSettingGame();
}

int NetGame::SendGameSettingGame() {
    if (role_ != kNetRoleHost) return kFail;
    // The turn goes to the next occupied slot above the current one. With slots 0 and 2 occupied,
    // it goes from 0 to 2 and then to kEveryoneHasChosen, where it stays until the block is
    // replaced or cleared.
    int32_t next = kEveryoneHasChosen;
    if (block_->slotNowEditing != kEveryoneHasChosen)
        for (int32_t slot = block_->slotNowEditing + 1; slot < kNetSlots; ++slot)
            if ((slots_[slot].state & 0x0F) == kSlotOccupied) {
                next = slot;
                break;
            }
    block_->slotNowEditing = next;
    uint8_t message[4 + sizeof(GameSettingBlock)];
    const int32_t id = TKCMSG_GAMESETTING_GAME;
    std::memcpy(message, &id, 4);
    // The block follows the id directly, so its slotNowEditing lands at byte 4 and the players at
    // byte 8, where DecodeOnJoiner reads them.
    std::memcpy(message + 4, block_.get(), sizeof(GameSettingBlock));
    return Send(kSendToAll, message, sizeof message);
}

int NetGame::SendGameSettingDone(const PlayerSettingRecord& record) {
    if (role_ != kNetRoleJoiner) return kFail;
    uint8_t message[4 + sizeof(PlayerSettingRecord)];
    const int32_t id = TKCMSG_GAMESETTING_DONE;
    PlayerSettingRecord own = record;
    // Whatever slot the caller filled in is replaced, because the host drops a record that names a
    // slot other than the sender's.
    own.slot = ownSlot_;
    std::memcpy(message, &id, 4);
    std::memcpy(message + 4, &own, sizeof own);
    return Send(kSendToHost, message, sizeof message);
}

int NetGame::SendGameSettingNext(const GameSettingBlock& block, uint32_t timeSeed) {
    if (role_ != kNetRoleHost) return kFail;
    uint8_t message[884] = {};
    const int32_t id = TKCMSG_GAMESETTING_NEXT;
    std::memcpy(message, &id, 4);
    // Unlike in TKCMSG_GAMESETTING_GAME the block starts at byte 8, with bytes 4 to 7 left zero;
    // the seed has its fixed place at byte 880. DecodeOnJoiner depends on both offsets.
    std::memcpy(message + 8, &block, sizeof block);
    std::memcpy(message + 880, &timeSeed, 4);
    const int result = Send(kSendToAll, message, sizeof message);
    *block_ = block;
    phase_ = kNetPhaseGameSetting;
    return result;
}

int NetGame::SendChat(uint16_t recipients, const char* line) {
    if (!link_) return kFail;
    ChatMessage message{};
    message.id = TKCMSG_CHATDATA;
    message.recipients = recipients;
    message.senderSlot = static_cast<uint16_t>(ownSlot_);
    const std::string name = IsSlot(ownSlot_) ? Text(slots_[ownSlot_].name) : std::string();
    // The sender's number and name become part of the text: slot 1 named "A" sending "hi" gives
    // "1A>hi". They use up room in the text field, so a long line is cut sooner.
    const std::string text = std::to_string(ownSlot_) + name + ">" + (line ? line : "");
    CopyCp932ToBuffer(text, message.text, kChatTextBytes);
    const int result = Send(kSendToAll, &message, sizeof message);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
    // Raised here so that the sender's own line reaches the chat handler like a received one.
    RaiseEvent(TKCMSG_CHATDATA, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof message));
    return result;
}

int NetGame::SendTransfer(const OutgoingTransfer& transfer) {
    if (role_ != kNetRoleHost) return kFail;
    // The header must go first, since a receiver takes chunks only for a transfer it has begun.
    // The first failed send stops the rest and its code is returned.
    int result = Send(kSendToAll, &transfer.header, sizeof transfer.header);
    for (size_t i = 0; result == 0 && i < transfer.chunks.size(); ++i)
        result = Send(kSendToAll, transfer.chunks[i].data(), transfer.chunks[i].size());
    return result;
}

int NetGame::SendReceiveOk(int32_t remaining, int32_t kind) {
    if (role_ != kNetRoleJoiner) return kFail;
    return SendFields(kSendToHost, {TKCMSG_RECEIVE_OK, ownSlot_, remaining, kind});
}

int NetGame::SendBusyState(int busy) {
    if (role_ != kNetRoleJoiner) return kFail;
    // The zero is a filler that puts the busy value at byte 12, where the host reads it.
    return SendFields(kSendToHost, {TKCMSG_BUSY_STATE, ownSlot_, 0, busy ? 1 : 0});
}

int NetGame::SendGameOver() {
    if (role_ != kNetRoleHost) return kFail;
    const int result = SendFields(kSendToAll, {TKCMSG_GAME_OVER});
    // The phase changes even when the send failed; the caller sees the failure only in the result.
    phase_ = kNetPhaseGameOver;
    return result;
}

int NetGame::SendVersion() {
    // One report per session: a repeated slot message does not send the version again, and
    // ResetState allows it anew.
    if (!link_ || versionSent_) return kFail;
    versionSent_ = 1;
    if (role_ == kNetRoleHost) {
        CopyField(slots_[0].version, VersionText(), std::strlen(VersionText()));
        return 0;
    }
    VersionMessage message{};
    message.id = TKCMSG_VERSION;
    // The slot must be known by now, as the host drops a version that names a slot other than the
    // sender's.
    message.slot = ownSlot_;
    CopyCp932ToBuffer(VersionText(), message.version, kSlotVersionBytes);
    return Send(kSendToHost, &message, sizeof message);
}

int NetGame::SendPhaseChange(uint32_t packed, uint32_t timeLow) {
    if (role_ != kNetRoleHost) return kFail;
    // The packed value lies at byte 12, where the joiner picks it up as the event's value. Only
    // the low 16 bits of the time travel: 0x12345 is sent as 0x2345.
    return SendFields(kSendToAll, {TKCMSG_PHASE_CHANGE, 0, 0, static_cast<int32_t>(packed),
                                   static_cast<int32_t>(timeLow & 0xFFFF)});
}

int NetGame::SendPhaseEnd(uint32_t packed) {
    if (role_ != kNetRoleJoiner) return kFail;
    return SendFields(kSendToHost, {TKCMSG_PHASE_END, 0, 0, static_cast<int32_t>(packed)});
}

namespace {
template <typename Record>
std::vector<uint8_t> RelayMessage(int32_t id, const RelayChoices& choices, const Record& record) {
    // A head of id, choices and a zero word, then the record byte for byte, so the record must be
    // a plain type without pointers.
    RelayHead head{id, choices, 0};
    std::vector<uint8_t> message(sizeof head + sizeof record);
    std::memcpy(message.data(), &head, sizeof head);
    std::memcpy(message.data() + sizeof head, &record, sizeof record);
    return message;
}
} // namespace

int NetGame::SendOrder(int32_t id, const OrderRelayRecord& record, const RelayChoices& choices) {
    const bool host = id == TKCMSG_ORDER;
    if (id != TKCMSG_ORDER && id != TKCMSG_ORDER_REQUEST) return kFail;
    // The id fixes the direction: an order goes from the host to everyone, a request from a joiner
    // to the host. An id used by the wrong role fails before anything is built.
    if (role_ != (host ? kNetRoleHost : kNetRoleJoiner)) return kFail;
    const std::vector<uint8_t> message = RelayMessage(id, choices, record);
    return Send(host ? kSendToAll : kSendToHost, message.data(), message.size());
}

int NetGame::SendProduction(int32_t id, int nation, uint16_t site, uint16_t weapon) {
    const bool host = id == TKCMSG_PRODUCTION;
    if (id != TKCMSG_PRODUCTION && id != TKCMSG_PRODUCTION_REQUEST) return kFail;
    if (role_ != (host ? kNetRoleHost : kNetRoleJoiner)) return kFail;
    // Three zero words follow the id, so the site lies at byte 16, the weapon at 20 and the nation
    // at 24.
    return SendFields(host ? kSendToAll : kSendToHost, {id, 0, 0, 0, site, weapon, nation});
}

int NetGame::SendThinkOrder(const uint8_t* orderRecord56) {
    if (role_ != kNetRoleHost) return kFail;
    uint8_t message[72] = {};
    const int32_t id = TKCMSG_THINK_ORDER;
    std::memcpy(message, &id, 4);
    // The id and twelve zero bytes come before the record: 16 + 56 = 72. The caller must supply 56
    // readable bytes.
    std::memcpy(message + 16, orderRecord56, 56);
    return Send(kSendToAll, message, sizeof message);
}

int NetGame::SendLabel(int32_t id, const LabelMessageRecord& record) {
    const bool host = id == TKCMSG_LABEL;
    if (id != TKCMSG_LABEL && id != TKCMSG_LABEL_REQUEST) return kFail;
    if (role_ != (host ? kNetRoleHost : kNetRoleJoiner)) return kFail;
    const std::vector<uint8_t> message = RelayMessage(id, RelayChoices{}, record);
    return Send(host ? kSendToAll : kSendToHost, message.data(), message.size());
}

// --- admission and departure ------------------------------------------------------------------

void NetGame::OnPlayerCreated(int32_t playerId, const char* shortName) {
    // Once admission has ended a new player gets no answer at all; a rejection is sent only when
    // admission is open and the slots are full.
    if (role_ != kNetRoleHost || !link_ || !accepting_) return;
    int32_t slot = -1;
    // Takes the lowest free slot: with 0, 1 and 3 occupied the newcomer gets 2. The host holds
    // slot 0, so joiners start at 1.
    for (int32_t s = 0; s < kNetSlots && slot < 0; ++s)
        if ((slots_[s].state & 0x0F) == 0) slot = s;
    if (slot < 0) {
        SendRejectPlayer(playerId);
        return;
    }
    NetSlot& row = slots_[slot];
    // Starts from a fresh row because FreeSlot leaves the left mark standing; carried over, it
    // would silence the departure of the new player.
    row = NetSlot{};
    row.state = kSlotOccupied;
    const char* name = shortName ? shortName : "";
    CopyField(row.name, name, std::strlen(name));
    CopyField(row.version, ConnectingText().c_str(), ConnectingText().size());
    row.playerId = playerId;
    // The number goes out before the table, so the joiner knows which row is its own when the rows
    // arrive.
    SendSlotId(playerId, slot);
    link_->SetPlayerSlot(playerId, slot);
    SendSlotData();
}

void NetGame::FreeSlot(int32_t slot) {
    // Freeing a free slot does nothing, so no second table is sent.
    if (!IsSlot(slot) || (slots_[slot].state & 0x0F) != kSlotOccupied) return;
    slots_[slot].state = 0;
    // With the id gone, a later OnPlayerDestroyed for the same player no longer matches and
    // returns early.
    slots_[slot].playerId = -1;
    slots_[slot].name.fill(0);
    SendSlotData();
}

void NetGame::OnPlayerDestroyed(int32_t playerId, bool serverPlayer, int32_t slot) {
    if (role_ == kNetRoleHost) {
        // The id must still match, or a late notice could free a slot that has since been given to
        // someone else.
        if (!IsSlot(slot) || slot == 0 || slots_[slot].playerId != playerId) return;
        FreeSlot(slot);
        // A player who said goodbye in the lobby is already marked as left and goes without an
        // event; one who vanished is announced here.
        if (!slots_[slot].left) RaiseEvent(TKCMSG_DISCCONECT, static_cast<uint16_t>(slot), 0);
    } else if (role_ == kNetRoleJoiner && serverPlayer && !slots_[0].left) {
        // A joiner acts only on the loss of the host, told by the value 1, and not when the host's
        // goodbye has already announced it.
        RaiseEvent(TKCMSG_DISCCONECT, 0, 1);
    }
}

void NetGame::OnSessionLost() {
    // After a close there is no link, so the end of a session this machine left itself raises
    // nothing.
    if (link_) RaiseEvent(kNetEventSessionLost, 0, 0);
}

// --- decoding ---------------------------------------------------------------------------------

int NetGame::Drop(int32_t id, const char* why) {
    // Gives 0, the result for a message not taken, so the decoders can return the call directly.
    ++dropped_;
    gDropLog(id, why);
    return 0;
}

int NetGame::OnPlayerMessage(int32_t from, const uint8_t* data, size_t size) {
    // Arrivals without a session are ignored quietly and do not count as dropped.
    if (!link_ || !data || size <= 3) return 0;
    const int32_t id = size >= 4 ? ReadWord(data, 0) : 0;
    if (size < 4) return Drop(id, "shorter than its id");
    const size_t expected = NetMessageSize(id);
    if (expected == 0) return Drop(id, "not a message between machines");
    // The one message whose length may differ: it is accepted once it reaches past the names, and
    // TakeSlotData makes up for the versions.
    const bool slotTableOfOtherLength = id == TKCMSG_SETSLOTDATA && size >= offsetof(SlotDataMessage, version);
    if (size != expected && !slotTableOfOtherLength) return Drop(id, "wrong length");
    if (role_ == kNetRoleHost) {
        if (IsHostOnlyMessage(id)) return Drop(id, "only the host sends it");
        const int32_t fromSlot = SlotOfPlayer(from);
        // The slot comes from the session's sender id, not from the message. Slot 0 is the host
        // itself and -1 an unknown player, so only 1 and up may go on.
        if (fromSlot <= 0) return Drop(id, "not from a joiner of this session");
        return DecodeOnHost(static_cast<uint16_t>(id), fromSlot, data, size);
    }
    if (role_ != kNetRoleJoiner) return Drop(id, "no session");
    if (IsJoinerOnlyMessage(id)) return Drop(id, "only joiners send it");
    // Messages open to both roles, such as chat, may come from another joiner and pass this test.
    if (IsHostOnlyMessage(id) && from != kServerPlayer) return Drop(id, "not from the host");
    return DecodeOnJoiner(static_cast<uint16_t>(id), data, size);
}

int NetGame::DecodeOnHost(uint16_t id, int32_t fromSlot, const uint8_t* data, size_t size) {
    const auto slot16 = static_cast<uint16_t>(fromSlot);
    // The event is handled after this call has returned, so its payload needs its own copy of the
    // buffer.
    const std::vector<uint8_t> copy(data, data + size);
    switch (id) {
    case TKCMSG_GAMESETTING_DONE: {
        PlayerSettingRecord record;
        std::memcpy(&record, data + 4, sizeof record);
        // The record must come from the player it names and in that player's turn; otherwise a
        // late or repeated one could overwrite a finished choice and move the turn twice.
        if (record.slot != fromSlot) return Drop(id, "names another slot");
        if (block_->slotNowEditing != fromSlot) return Drop(id, "not this player's turn");
        if (record.nation < 0 || record.nation > 4) return Drop(id, "no such nation");
        // Nations 1 to 4 can each belong to one slot only, while 0, no nation, may be held by
        // several.
        for (int s = 0; s < kNetSlots; ++s)
            if (record.nation != 0 && s != fromSlot && block_->players[s].nation == record.nation)
                return Drop(id, "nation taken");
        record.name[sizeof record.name - 1] = 0;
        block_->players[fromSlot] = record;
        SendGameSettingGame();
        // The send above has already moved the turn, so the event names the next slot: when slot 1
        // finishes and 2 is occupied, the argument is 2.
        RaiseEvent(TKCMSG_GAMESETTING_DONE, static_cast<uint16_t>(block_->slotNowEditing), 0);
        return 1;
    }
    case TKCMSG_CHATDATA: {
        ChatMessage message;
        std::memcpy(&message, data, sizeof message);
        if (message.senderSlot != fromSlot) return Drop(id, "names another slot");
        // The text comes from another machine and may lack its end; later readers rely on the
        // terminator.
        message.text[kChatTextBytes - 1] = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
        RaiseEvent(id, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof message));
        return 1;
    }
    case TKCMSG_RECEIVE_OK:
    case TKCMSG_BUSY_STATE:
    case TKCMSG_DISCCONECT:
    case TKCMSG_VERSION:
        // These four carry the sender's slot at byte 4, so one check serves them before the second
        // switch acts on them.
        if (ReadWord(data, 4) != fromSlot) return Drop(id, "names another slot");
        break;
    default: break;
    }
    switch (id) {
    case TKCMSG_RECEIVE_OK:
        slots_[fromSlot].progress = ReadWord(data, 8);
        // The argument keeps only the low 16 bits of the remaining count; the payload still has
        // all of it.
        RaiseEvent(id, static_cast<uint16_t>(ReadWord(data, 8)), ReadWord(data, 12), copy);
        return 1;
    case TKCMSG_BUSY_STATE: {
        const int32_t busy = ReadWord(data, 12);
        if (busy != 0 && busy != 1) return Drop(id, "busy is neither 0 nor 1");
        RaiseEvent(id, slot16, busy);
        return 1;
    }
    case TKCMSG_DISCCONECT:
        // Marked before the lobby case returns, so that OnPlayerDestroyed later frees the slot
        // without raising a departure.
        slots_[fromSlot].left = 1;
        if (accepting_) return 1;  // the session's departure frees the slot silently
        playerLeft_ = 1;
        FreeSlot(fromSlot);
        RaiseEvent(id, slot16, 0);
        return 1;
    case TKCMSG_VERSION:
        CopyField(slots_[fromSlot].version, reinterpret_cast<const char*>(data + 8), kSlotVersionBytes);
        // The new table replaces the connecting text on every joiner with the version just
        // reported.
        SendSlotData();
        return 1;
    case TKCMSG_PHASE_END:
        RaiseEvent(id, slot16, ReadWord(data, 12));
        return 1;
    case TKCMSG_ORDER_REQUEST:
    case TKCMSG_PRODUCTION_REQUEST:
    case TKCMSG_LABEL_REQUEST:
        RaiseEvent(id, slot16, 0, copy);
        return 1;
    default: return Drop(id, "not handled on the host");
    }
}

void NetGame::TakeSlotData(const uint8_t* data, size_t size) {
    SlotDataMessage message{};
    // A shorter table leaves the rest of the zeroed message empty; a longer one is cut to the
    // known size.
    std::memcpy(&message, data, size < sizeof message ? size : sizeof message);
    const bool versions = size == sizeof message;
    for (int slot = 0; slot < kNetSlots; ++slot) {
        NetSlot& row = slots_[slot];
        row.state = message.state[slot];
        CopyField(row.name, message.name[slot], kSlotNameBytes);
        if (versions)
            CopyField(row.version, message.version[slot], kSlotVersionBytes);
        else
            CopyField(row.version, kNoVersion, std::strlen(kNoVersion));
        // The cut and terminated texts go back into the message, so the event's payload matches
        // the rows, "----" included.
        std::memcpy(message.name[slot], row.name.data(), kSlotNameBytes);
        std::memcpy(message.version[slot], row.version.data(), kSlotVersionBytes);
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
    RaiseEvent(TKCMSG_SETSLOTDATA, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof message));
}

int NetGame::DecodeTransfer(uint16_t id, const uint8_t* data, size_t size) {
    if (id == TKCMSG_FILETRANSFER_HEADER) {
        if (!receive_.Begin(data, size)) return Drop(id, "not a transfer this machine takes");
        RaiseEvent(kNetEventTransfer, 1, 0);
        return 1;
    }
    if (!receive_.AddChunk(data, size)) return Drop(id, "not a chunk of the transfer under way");
    // The argument tells the stage: 1 header accepted, 2 chunk added, 3 transfer complete. A
    // transfer of three chunks gives 1, 2, 2, 3.
    RaiseEvent(kNetEventTransfer, receive_.Complete() ? 3 : 2, 0);
    return 1;
}

int NetGame::DecodeOnJoiner(uint16_t id, const uint8_t* data, size_t size) {
    const std::vector<uint8_t> copy(data, data + size);
    switch (id) {
    case TKCMSG_SETSLOTID: {
        const int32_t slot = ReadWord(data, 4);
        if (slot < 1 || slot >= kNetSlots) return Drop(id, "not a joiner's slot");
        // Set before SendVersion, which puts this number in its message.
        ownSlot_ = slot;
        RaiseEvent(id, static_cast<uint16_t>(slot), 0);
        SendVersion();
        return 1;
    }
    case TKCMSG_SETSLOTDATA: TakeSlotData(data, size); return 1;
    case TKCMSG_REJECTPLAYER:
    case TKCMSG_NEXTGAMESETTING:
    case TKCMSG_GAME_START:
        // Of these three only the game start changes the phase.
        if (id == TKCMSG_GAME_START) phase_ = kNetPhaseInPlay;
        RaiseEvent(id, 0, 0);
        return 1;
    case TKCMSG_NEXTMAPSELECT:
        phase_ = kNetPhaseMapChoice;
        RaiseEvent(id, 0, 0);
        return 1;
    case TKCMSG_GAMESETTING_GAME: {
        const int32_t editing = ReadWord(data, 4);
        // Checked before the block is touched, so a dropped message leaves the earlier settings
        // whole.
        if (!IsSlot(editing) && editing != kEveryoneHasChosen) return Drop(id, "no slot is editing");
        // One copy fills the players and the game record, so the two must stay next to each other
        // in GameSettingBlock, players first.
        std::memcpy(block_->players, data + 8, sizeof block_->players + sizeof block_->game);
        block_->slotNowEditing = editing;
        RaiseEvent(id, static_cast<uint16_t>(editing), 0);
        return 1;
    }
    case TKCMSG_GAMESETTING_NEXT:
        phase_ = kNetPhaseGameSetting;
        std::memcpy(block_.get(), data + 8, sizeof(GameSettingBlock));
        // Only the low 16 bits of the seed fit the event's argument.
        RaiseEvent(id, static_cast<uint16_t>(ReadWord(data, 880) & 0xFFFF), 0);
        return 1;
    case TKCMSG_CHATDATA: {
        ChatMessage message;
        std::memcpy(&message, data, sizeof message);
        if (!IsSlot(message.senderSlot)) return Drop(id, "no sender slot");
        message.text[kChatTextBytes - 1] = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
        RaiseEvent(id, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof message));
        return 1;
    }
    case TKCMSG_FILETRANSFER_HEADER:
    case TKCMSG_FILETRANSFER_DATA: return DecodeTransfer(id, data, size);
    case TKCMSG_DISCCONECT: {
        const int32_t slot = ReadWord(data, 4);
        // A goodbye that names this machine's own slot is refused, so another player cannot report
        // this one as gone.
        if (!IsSlot(slot) || slot == ownSlot_) return Drop(id, "names no other slot");
        // For slot 0 this mark keeps OnPlayerDestroyed from announcing the host's departure a
        // second time.
        slots_[slot].left = 1;
        RaiseEvent(id, static_cast<uint16_t>(slot), 0);
        return 1;
    }
    case TKCMSG_GAME_OVER:
        phase_ = kNetPhaseGameOver;
        RaiseEvent(id, 0, 0);
        return 1;
    case TKCMSG_PHASE_CHANGE:
        RaiseEvent(id, 0, ReadWord(data, 12));
        return 1;
    case TKCMSG_ORDER:
    case TKCMSG_PRODUCTION:
    case TKCMSG_THINK_ORDER:
    case TKCMSG_LABEL:
        RaiseEvent(id, 0, 0, copy);
        return 1;
    default: return Drop(id, "not handled on a joiner");
    }
}

// --- events -----------------------------------------------------------------------------------

void NetGame::SetEventHandler(uint16_t event, NetEventHandler handler) {
    // An event number beyond the table is ignored; an empty handler removes the one set before.
    if (event < handlers_.size()) handlers_[event] = std::move(handler);
}

void NetGame::RaiseEvent(uint16_t event, uint16_t argument, intptr_t value, std::vector<uint8_t> payload) {
    events_.push_back(NetEvent{event, argument, value, std::move(payload)});
    // One notice for each queued event, matching DispatchNetEvent, which takes one event per call.
    if (post_) post_();
}

int NetGame::DispatchNetEvent() {
    // A handler can bring in another notice before it returns, for instance through a dialog's
    // message loop. Such a call is only counted, so events are never handled inside one another.
    if (dispatching_) {
        ++refused_;
        return 0;
    }
    if (events_.empty()) return 0;
    // Taken out of the queue before the handler runs, because the handler may close the session
    // and thereby clear the queue.
    const NetEvent event = std::move(events_.front());
    events_.pop_front();
    dispatching_ = true;
    if (event.event < handlers_.size() && handlers_[event.event]) handlers_[event.event](event);
    dispatching_ = false;
    // Each refused call used up a notice while its event stayed queued. Two refusals give two new
    // notices; without them those events would wait until something else was raised.
    for (; refused_ > 0; --refused_)
        if (post_) post_();
    return 0;
}

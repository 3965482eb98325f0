/*
 * Tells from a message id alone how many bytes the message must have and which side may send it.
 * The three lookups share no state and can be called in any order. An id with size 0 is in neither
 * sender list, so the size lookup is the one that tells an unknown id from a known one.
 */
#include "net/net_messages.h"

#include "net/file_transfer.h"

// The answer is an exact size, not an upper limit. In the plain messages the id takes 4 bytes and
// each 32-bit field 4 more, so 8 is the id and one field.
size_t NetMessageSize(int32_t id) {
    switch (id) {
    case TKCMSG_SETSLOTID: return 8;
    case TKCMSG_SETSLOTDATA: return sizeof(SlotDataMessage);
    case TKCMSG_REJECTPLAYER: return 8;
    case TKCMSG_NEXTMAPSELECT: return 4;
    case TKCMSG_NEXTGAMESETTING: return 4;
    case TKCMSG_GAMESETTING_GAME: return 876;
    case TKCMSG_GAMESETTING_DONE: return 120;
    case TKCMSG_GAMESETTING_NEXT: return 884;
    case TKCMSG_ARRANGE_END: return 8;
    case TKCMSG_GAME_START: return 4;
    case TKCMSG_CHATDATA: return sizeof(ChatMessage);
    case TKCMSG_FILETRANSFER_HEADER: return sizeof(TransferHeader);
    // Counts a full chunk: 16 + 10,240 = 10,256 bytes, which is kLargestNetMessage.
    case TKCMSG_FILETRANSFER_DATA: return sizeof(TransferChunkHead) + kTransferChunkBytes;
    case TKCMSG_RECEIVE_OK: return 16;
    case TKCMSG_DISCCONECT: return 8;
    case TKCMSG_YOUR_TURN: return 16;
    case TKCMSG_ITS_MINE: return 16;
    case TKCMSG_REQUEST_SEND_ORDER: return 16;
    case TKCMSG_EXECUTE_THINK_END: return 8;
    case TKCMSG_VOTE: return 12;
    case TKCMSG_VOTE_RESULT: return 24;
    case TKCMSG_BUSY_STATE: return 16;
    case TKCMSG_NOTIFY_VALUE: return 8;
    case TKCMSG_GAME_OVER: return 4;
    case TKCMSG_VERSION: return sizeof(VersionMessage);
    case TKCMSG_PING: return 16;
    case TKCMSG_PING_REPLY: return 16;
    case TKCMSG_PHASE_CHANGE: return 20;
    case TKCMSG_PHASE_END: return 16;
    case TKCMSG_ORDER:
    // 16 + 34 = 50 bytes for both, since a request carries the same record the host then sends on.
    case TKCMSG_ORDER_REQUEST: return sizeof(RelayHead) + sizeof(OrderRelayRecord);
    case TKCMSG_PRODUCTION:
    case TKCMSG_PRODUCTION_REQUEST: return 28;
    case TKCMSG_THINK_ORDER: return 72;
    case TKCMSG_LABEL:
    case TKCMSG_LABEL_REQUEST: return sizeof(RelayHead) + sizeof(LabelMessageRecord);
    default: return 0;  // 6, 15, 18-21, 26, 37 and anything else: nothing a peer may send
    }
}

// Chat, the goodbye, the notify value and the two pings are in neither this list nor the joiner's:
// false from both means either side may send it.
bool IsHostOnlyMessage(int32_t id) {
    switch (id) {
    case TKCMSG_SETSLOTID:
    case TKCMSG_SETSLOTDATA:
    case TKCMSG_REJECTPLAYER:
    case TKCMSG_NEXTMAPSELECT:
    case TKCMSG_NEXTGAMESETTING:
    case TKCMSG_GAMESETTING_GAME:
    case TKCMSG_GAMESETTING_NEXT:
    case TKCMSG_GAME_START:
    case TKCMSG_FILETRANSFER_HEADER:
    case TKCMSG_FILETRANSFER_DATA:
    case TKCMSG_YOUR_TURN:
    case TKCMSG_REQUEST_SEND_ORDER:
    case TKCMSG_VOTE_RESULT:
    case TKCMSG_GAME_OVER:
    case TKCMSG_PHASE_CHANGE:
    case TKCMSG_ORDER:
    case TKCMSG_PRODUCTION:
    case TKCMSG_THINK_ORDER:
    case TKCMSG_LABEL: return true;
    default: return false;
    }
}

// The relay requests stand here and their counterparts in the host's list: 39 is a joiner asking,
// 38 the host telling.
bool IsJoinerOnlyMessage(int32_t id) {
    switch (id) {
    case TKCMSG_GAMESETTING_DONE:
    case TKCMSG_ARRANGE_END:
    case TKCMSG_RECEIVE_OK:
    case TKCMSG_ITS_MINE:
    case TKCMSG_EXECUTE_THINK_END:
    case TKCMSG_VOTE:
    case TKCMSG_BUSY_STATE:
    case TKCMSG_VERSION:
    case TKCMSG_PHASE_END:
    case TKCMSG_ORDER_REQUEST:
    case TKCMSG_PRODUCTION_REQUEST:
    case TKCMSG_LABEL_REQUEST: return true;
    default: return false;
    }
}

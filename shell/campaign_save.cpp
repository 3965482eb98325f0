/*
 * Carries a campaign save through one success flag: two writes, then two renames, each step run
 * only if the one before it succeeded. WriteRecord builds its file in memory, while
 * WriteCampaignGame has the normal game file written and then replaces its header. Clean-up and
 * cursor reset run on success and failure alike.
 */
#include "shell/campaign_save.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/file_header.h"
#include "platform/files/safe_file_write.h"
#include "platform/win_msgbox.h"
#include "scenario/file_error_box.h"
#include "scenario/image_install.h"
#include "scenario/map_files.h"
#include "shell/message_boxes.h"

namespace {

constexpr UINT kOverwriteQuestion = 22107;
constexpr uint8_t kCampaignKindByte = 5;
constexpr const char* kPartSuffix = ".part";

bool WriteRecord(const std::string& path) {
    std::vector<uint8_t> record(kCampaignRecordSize, 0);
    FileHeader header;
    SetFileHeader(header, kCampaignFile, kCampaignKindByte, 1, 0);
    std::memcpy(record.data(), &header, sizeof header);
    return ReplaceFileContents(path, {{record.data(), record.size()}});
}

bool WriteCampaignGame(const std::string& path) {
    if (!WriteGameFile(path.c_str())) return false;
    FileHeader header;
    SetFileHeader(header, kGameFile, kCampaignKindByte, 1, 0);
    // The file must already be complete: only the header bytes at offset 0 are overwritten, and
    // the rest of the game image stays.
    return PatchFileContents(path, 0, &header, sizeof header);
}

} // namespace

int SaveCampaign(const std::string& base) {
    const std::string record = base + ".vqc";
    const std::string game = base + ".vqf";
    std::error_code error;
    // Only the record file is checked, so a game file standing alone is replaced without a
    // question.
    if (std::filesystem::exists(record, error) && AskOkCancel(nullptr, kOverwriteQuestion, nullptr) != IDOK) return 0;
    SetWaitCursor(1);
    const std::string recordPart = record + kPartSuffix;
    const std::string gamePart = game + kPartSuffix;
    bool ok = WriteRecord(recordPart) && WriteCampaignGame(gamePart);
    ok = ok && std::rename(gamePart.c_str(), game.c_str()) == 0 && std::rename(recordPart.c_str(), record.c_str()) == 0;
    // After a successful rename the part names no longer exist and these calls do nothing; after a
    // failure they clear what was left.
    std::remove(recordPart.c_str());
    std::remove(gamePart.c_str());
    SetWaitCursor(0);
    if (!ok) ShowFileErrorBox(kMsgCannotWrite, " ");
    return ok ? 1 : 0;
}

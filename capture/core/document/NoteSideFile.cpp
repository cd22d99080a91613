/*
 * Keeps an image's note as a movable global block of text ending in a zero byte, with noteLength
 * counting that zero. It also moves the note between that block and a side file beside the image.
 * SetNoteText, AdoptNoteBlock and ReadNoteTextFile each free any note the image already holds
 * before attaching a new one. ReadNoteTextFile reads the whole file into a zero-filled block one
 * byte larger than the file and passes it to AdoptNoteBlock. WriteNoteSideFile writes the block,
 * zero included, through a replacing write.
 */
#include "NoteSideFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "../../../formats/DibHelpers.h"
#include "../../../framework/kernel/ReplacingFile.h"
#include "DocumentFileNames.h"

namespace {

// A side file longer than this is not a note: it is left unread.
const DWORD kMaxNoteFileBytes = 64u << 20;

HANDLE OpenForReading(const char* path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void ClearNote(DisplayImage& image)
{
    if (image.hNote)
        GlobalFree(image.hNote);
    image.hNote = 0;
    image.noteLength = 0;
}

bool SetNoteText(DisplayImage& image, const char* text, size_t length)
{
    ClearNote(image);
    if (length == 0)
        return true;
    // GHND zero-fills the block, so the extra byte ends the text: "abc" gets a 4-byte block and a
    // noteLength of 4.
    HGLOBAL block = GlobalAlloc(GHND, length + 1);
    if (!block)
        return false;
    {
        BlockLock lock(block);
        std::memcpy(lock.data(), text, length);
    }
    image.hNote = block;
    image.noteLength = static_cast<int32_t>(length + 1);
    return true;
}

void AdoptNoteBlock(DisplayImage& image, HGLOBAL note)
{
    ClearNote(image);
    if (!note)
        return;
    size_t size = GlobalSize(note);
    size_t length = 0;
    {
        BlockLock lock(note);
        const uint8_t* text = lock.data();
        if (text)
            length = strnlen(reinterpret_cast<const char*>(text), size);
    }
    // strnlen returns size when the block has no zero byte, so the block grows by one zeroed byte
    // to end the text.
    if (length == size) {
        HGLOBAL grown = GlobalReAlloc(note, size + 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!grown) {
            // An adopted block is owned from here on: it is freed on every path that does not
            // attach it.
            GlobalFree(note);
            return;
        }
        note = grown;
    }
    // Text whose first byte is zero leaves the image with no note.
    if (length == 0) {
        GlobalFree(note);
        return;
    }
    image.hNote = note;
    image.noteLength = static_cast<int32_t>(length + 1);
}

bool ReadNoteTextFile(DisplayImage& image, const char* path)
{
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD length = GetFileSize(file, &high);
    bool read = false;
    // Only files under 4 GiB and at most kMaxNoteFileBytes are read.
    if (high == 0 && length != INVALID_FILE_SIZE && length <= kMaxNoteFileBytes) {
        HGLOBAL block = GlobalAlloc(GHND, size_t(length) + 1);
        if (block) {
            DWORD done = 0;
            {
                BlockLock lock(block);
                // An empty file counts as read, but its all-zero block is then freed by
                // AdoptNoteBlock, leaving no note.
                read = length == 0 || (ReadFile(file, lock.data(), length, &done, nullptr) && done == length);
            }
            if (read)
                AdoptNoteBlock(image, block);
            else
                GlobalFree(block);
        }
    }
    CloseHandle(file);
    return read;
}

bool ReadNoteSideFile(DisplayImage& image, const char* path)
{
    // No side file is read here; the result only reports a note already attached.
    if (NoteLivesInImageFile(path))
        return image.hNote != 0;
    // A missing side file leaves the current note in place; the result depends only on whether a
    // note ends up attached.
    ReadNoteTextFile(image, NoteSideFilePath(path).c_str());
    return image.hNote != 0;
}

bool WriteNoteSideFile(const DisplayImage& image, const char* imagePath)
{
    // With no note, no side file is written or touched, and this counts as success.
    if (image.noteLength <= 0 || !image.hNote)
        return true;
    // The length is capped at the block's size; it includes the terminating zero.
    size_t length = std::min<size_t>(size_t(image.noteLength), GlobalSize(image.hNote));
    BlockLock lock(image.hNote);
    return WriteFileReplacing(NoteSideFilePath(imagePath).c_str(), lock.data(), length);
}

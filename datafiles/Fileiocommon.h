// The record file container: the 96-byte header every record file starts
// with, plain and enciphered bodies, the shared load and save steps, and the
// result codes and events of every file operation.
//
// Loading checks everything (path, header, body length, decipher, model kind)
// in a work buffer before the caller's destinations are touched; a file that
// fails a check changes nothing. Saving writes a temporary file next to the
// target, flushes it to disk and renames it over the old file, so a failed
// save leaves the previous file as it was; it first removes the temporary
// files that earlier saves of the same target left when they were killed
// midway.
#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <initializer_list>

#include "Log.h"
#include "System.h"
#include "Windows.h"

class TStream;

static_assert(std::endian::native == std::endian::little, "record files are little-endian byte images");

#pragma pack(push, 1)

struct FILE_HEAD {
    char Tag[4];    // "fmt "
    DWORD Version;  // 4 written; 1 to 4 read
    WORD Year;      // local date of writing
    WORD Month;
    WORD Day;
    BYTE Reserved14[66];
    char DataTag[4];   // "data"
    DWORD DataLength;  // plain body length
    BYTE ModelKind;    // 1 HV680, 2 HV180, 3 HV470
    BYTE Reserved89[7];
};
static_assert(sizeof(FILE_HEAD) == 96);
static_assert(offsetof(FILE_HEAD, Version) == 4);
static_assert(offsetof(FILE_HEAD, Year) == 8);
static_assert(offsetof(FILE_HEAD, Month) == 10);
static_assert(offsetof(FILE_HEAD, Day) == 12);
static_assert(offsetof(FILE_HEAD, DataTag) == 80);
static_assert(offsetof(FILE_HEAD, DataLength) == 84);
static_assert(offsetof(FILE_HEAD, ModelKind) == 88);

#pragma pack(pop)

constexpr DWORD FILE_HEAD_SIZE = sizeof(FILE_HEAD);
constexpr DWORD FILE_FORMAT_VERSION = 4;

// File result codes. The main window shows them with ShowFileError, and
// FILE_RES_OLD_VERSION (the data was taken) with ShowFileInfo.
enum : int {
    FILE_RES_OK = 0,
    FILE_RES_ALLOC = 1,          // a work record could not be allocated, or a path came out empty
    FILE_RES_FOLDER_CREATE = 2,  // the folder of the file could not be created
    FILE_RES_CREATE = 3,         // the file could not be created
    FILE_RES_OPEN = 4,           // the file could not be opened
    FILE_RES_NO_FILE = 5,
    FILE_RES_NO_FOLDER = 6,
    FILE_RES_PATH = 7,          // the path is longer than 260 characters, or not a plain name
    FILE_RES_HEADER = 8,        // header tags, version or body length wrong
    FILE_RES_LOG_EXPORT = 14,   // writing the mixer-log export failed
    FILE_RES_MAKE_FOLDER = 18,  // EnsureFolder could not make the folder
    FILE_RES_READ = 19,
    FILE_RES_WRITE = 20,
    FILE_RES_MODEL = 21,        // model kind of the header (or of the open data) not usable
    FILE_RES_OLD_VERSION = 22,  // format version other than 4; the data has been taken
};

// The events of the file operations (EV_FILE_..., category FILE) are in
// Log.h: the data folder (core/Datafolder) writes some of them too.

// The longest path any file operation takes; 261 characters or more is none.
constexpr int MAX_FILE_PATH = 260;

// A length raised to the next multiple of 16 (the enciphered size of a body).
constexpr DWORD RaiseTo16(DWORD length) { return (length + 15u) & ~15u; }

// Fills a header: zeros, "fmt ", version 4, today's local date, "data", the
// body length and the model kind of the application settings record.
void MakeFileHead(FILE_HEAD* head, DWORD bodyLength);
// True when the tags match, the version is 1 to 4 and the body length is the
// expected one.
bool CheckFileHead(const FILE_HEAD* head, DWORD expectedLength);
// 0 for the model kinds 1 to 3, else FILE_RES_MODEL.
int IsFileModelOk(BYTE kind);

// Reads `totalLength` bytes (header and body) of the file into `dest`. With
// `enciphered` the body (totalLength - 96, raised to a multiple of 16) is
// deciphered; `dest` must then hold 96 + the raised length. `dest` is written
// only when the whole read succeeded. 0, FILE_RES_OPEN, FILE_RES_READ, or
// FILE_RES_ALLOC for a length the call cannot take.
int ReadDataFile(const UnicodeString& path, void* dest, DWORD totalLength, bool enciphered);

// Writes `totalLength` bytes of `src` as the file, enciphering the body when
// asked (then `src` must hold 96 + the raised body length; the bytes past the
// body length are enciphered as they are). The old file is replaced only
// after the new one is complete on disk. 0, FILE_RES_CREATE (the file or its
// temporary cannot be created, or the old file is read-only), FILE_RES_OPEN,
// FILE_RES_WRITE (nothing replaced). With `log`, an existing file, a
// read-only one and the create and open failures are recorded.
int WriteDataFile(const UnicodeString& path, const void* src, DWORD totalLength, bool encipher, bool log);

// Writes `length` bytes of `src` to a stream the caller opened for `path`:
// FILE_RES_OPEN without a stream, FILE_RES_WRITE when the write fails. With
// `freeStream` the stream is freed after a successful write.
int WriteStreamData(TStream* stream, const UnicodeString& path, const void* src, bool freeStream, bool log,
                    DWORD length);

// folder + name, with a '/' between them when the folder lacks one.
UnicodeString JoinFilePath(const UnicodeString& folder, const UnicodeString& name);

// The name in `folder` of the file `stem` + `ext` (`ext` with its dot, in
// lower case), with the extension as the file carries it: the name so written
// when that file is there, else the first in name order of those whose
// extension differs only in case ("SHOW.VMX" for "SHOW" and ".vmx"), else the
// name so written (no such file). The stem is matched exactly.
UnicodeString FindFileName(const UnicodeString& folder, const UnicodeString& stem, const char* ext);

// How a record kind is stored, for the shared load steps.
struct TRecordFileRule {
    std::initializer_list<DWORD> Lengths;  // accepted plain body lengths
    bool Enciphered = false;
    bool MixerFile = false;      // header-test failures also record EV_FILE_MIXER_CHECK_NG
    BYTE RequiredModelKind = 0;  // besides 1 to 3: the one kind the body is laid out for
};

// Copies a checked file into the caller's destinations. `record` is the file
// image: the header, then the body length of `head` (raised to a multiple of
// 16 when enciphered, deciphered).
using TRecordCopy = std::function<void(const FILE_HEAD& head, const BYTE* record)>;

// The load steps of every record file: path, header, body length, body read
// and decipher, header and model tests, then `copy`, then the version test.
// Returns 0, FILE_RES_OLD_VERSION (after the copy) or the failing step's code
// (before it).
int LoadRecordFile(const UnicodeString& folder, const UnicodeString& fileName, const TRecordFileRule& rule,
                   const TRecordCopy& copy);

// Fills a zeroed record (header and body) whose header MakeFileHead made.
using TRecordFill = std::function<void(BYTE* record)>;

// The save steps of every record file: the folder must exist, the path must
// be 260 characters or less, the open model kind must be `openModelKind`
// when that is not 0 (else FILE_RES_MODEL: the body is laid out for that model
// only), then a record of 96 + body length (raised when enciphered) is made,
// filled and written. Returns 0 or a file result code.
int SaveRecordFile(const UnicodeString& folder, const UnicodeString& fileName, DWORD bodyLength, bool encipher,
                   BYTE openModelKind, const TRecordFill& fill);

// The path checks of a save (folder exists, length): 0, 6 or 7 with their events.
int CheckSavePath(const UnicodeString& folder, const UnicodeString& path);
// The first steps of a save to a path the program makes itself: an empty
// path (none could be made) is FILE_RES_ALLOC, a folder that cannot be made
// FILE_RES_FOLDER_CREATE, each with its event; 0 when the folder is there.
int PrepareSavePath(const UnicodeString& path);
// The path checks of a load (folder exists, length, file exists): 0, 5, 6 or 7.
int CheckLoadPath(const UnicodeString& folder, const UnicodeString& path);

// True when the file exists and is read-only: no write permission bit, or no
// right to write it.
bool IsReadOnlyFile(const UnicodeString& path);

// Records the existence and read-only events of a file about to be written.
void LogWriteTarget(const UnicodeString& path);

// Records a FILE event, with a text when given.
void FileLog(TEventCode code);
void FileLog(TEventCode code, const UnicodeString& text);

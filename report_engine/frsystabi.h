#pragma once

// The binary road between the program and the report engine library (libFrSystH / FrSystH.dll).
// Both sides include this header; neither links the other. Every entry point takes 32-bit
// integers and zero-terminated UTF-8 texts and answers a 32-bit integer. The host hands the
// engine its services once per load through InitEngine(number, address), ending with
// InitEngine(FRH_SERVICES_DONE, 1).

#include <cstdint>

#if defined(_WIN32)
#define FRH_EXPORT extern "C" __declspec(dllexport)
#else
#define FRH_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Value kinds as they cross the boundary: each value travels as a kind letter and a text.
//   'C' text, 'N' number (decimal text, '.' separator), 'L' logical ("1"/"0"),
//   'D' date (yyyy-MM-dd, "" for an empty date), 'T' date-time (ISO), 'A' array, 'B' callback,
//   'U' null (no value).
enum FrhServiceNumber : int32_t {
    FRH_VALUE_RELEASE = 1, // void (int32 handle)
    FRH_VALUE_KIND = 2,    // int32 (int32 handle) -> kind letter
    FRH_VALUE_TEXT = 3,    // int32 (int32 handle, char* buf, int32 size) -> length needed
    FRH_VALUE_NEW = 4,     // int32 (int32 kind, const char* text) -> handle
    FRH_ARRAY_LENGTH = 5,  // int32 (int32 handle)
    FRH_ARRAY_ELEMENT = 6, // int32 (int32 handle, int32 index 1-based) -> new handle
    FRH_ARRAY_NEW = 7,     // int32 () -> handle of an empty array
    FRH_ARRAY_APPEND = 8,  // int32 (int32 array, int32 element) -> array length
    FRH_EVAL = 9, // int32 (int32 callback, int32 argc, const int32* argv) -> handle, 0 on failure
    FRH_VAR_RETAIN = 10, // int32 (const char* name) -> handle of the variable's value, 0 absent
    FRH_VAR_READ =
        11, // int32 (const char* name, int32* kind, char* buf, int32 size) -> length, -1 absent
    FRH_VAR_WRITE = 12,  // int32 (const char* name, int32 kind, const char* text)
    FRH_VAR_EXISTS = 13, // int32 (const char* name)
    FRH_EVAL_TO_TEXT =
        14, // int32 (int32 callback, const char* arg, int32* kind, char* buf, int32 size)
            //   -> length, -2 when the callback failed (already reported)
    FRH_EVAL_TO_LOGICAL = 15, // int32 (int32 callback) -> 1/0, -2 when the callback failed
    FRH_RAISE_ERROR =
        16, // void (int32 severity, int32 subcode, const char* description, const char* file)
    FRH_MESSAGE_BOX = 17,   // int32 (const char* text, const char* title, int32 icon)
    FRH_FIND_FUNCTION = 18, // int32 (const char* name) -> callback handle, 0 when unknown
    FRH_SERVICES_DONE = 56,
};

enum FrhErrorSubcode : int32_t {
    FRH_ERR_TEMPLATE = 2101, // the template text is wrong
    FRH_ERR_FILE = 2102,     // a file could not be read or written
    FRH_ERR_QUERY = 2103,    // a query data set failed
    FRH_ERR_DATA = 2104,     // a data set or variable could not be read
};

extern "C" {
using FrhValueRelease = void (*)(int32_t);
using FrhValueKind = int32_t (*)(int32_t);
using FrhValueText = int32_t (*)(int32_t, char*, int32_t);
using FrhValueNew = int32_t (*)(int32_t, const char*);
using FrhArrayLength = int32_t (*)(int32_t);
using FrhArrayElement = int32_t (*)(int32_t, int32_t);
using FrhArrayNew = int32_t (*)();
using FrhArrayAppend = int32_t (*)(int32_t, int32_t);
using FrhEval = int32_t (*)(int32_t, int32_t, const int32_t*);
using FrhVarRetain = int32_t (*)(const char*);
using FrhVarRead = int32_t (*)(const char*, int32_t*, char*, int32_t);
using FrhVarWrite = int32_t (*)(const char*, int32_t, const char*);
using FrhVarExists = int32_t (*)(const char*);
using FrhEvalToText = int32_t (*)(int32_t, const char*, int32_t*, char*, int32_t);
using FrhEvalToLogical = int32_t (*)(int32_t);
using FrhRaiseError = void (*)(int32_t, int32_t, const char*, const char*);
using FrhMessageBox = int32_t (*)(const char*, const char*, int32_t);
using FrhFindFunction = int32_t (*)(const char*);
}

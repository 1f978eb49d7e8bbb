// Operating-system errors are carried in Windows numbering, so that the
// engine's error tables stay literal. errno values are mapped once, here.
#pragma once

#include <cstdint>

namespace oserr {
constexpr int32_t FileNotFound = 2;
constexpr int32_t PathNotFound = 3;
constexpr int32_t TooManyOpenFiles = 4;
constexpr int32_t AccessDenied = 5;
constexpr int32_t InvalidHandle = 6;
constexpr int32_t NotEnoughMemory = 8;
constexpr int32_t InvalidAccess = 12;
constexpr int32_t WriteProtect = 19;
constexpr int32_t ReadFault = 30;
constexpr int32_t SharingViolation = 32;
constexpr int32_t LockViolation = 33;
constexpr int32_t BadNetPath = 53;
constexpr int32_t FileExists = 80;
constexpr int32_t InvalidParameter = 87;
constexpr int32_t DiskFull = 112;
constexpr int32_t AlreadyExists = 183;
constexpr int32_t FilenameTooLong = 206;
constexpr int32_t IoDevice = 1117;
} // namespace oserr

// Windows number for a POSIX errno value.
int32_t WindowsErrorFromErrno(int err);

// Operation numbers recorded in IsamOsFunction.
namespace osfn {
constexpr uint16_t Close = 0x3E00;
constexpr uint16_t Read = 0x3F00;
constexpr uint16_t Write = 0x4000;
constexpr uint16_t Delete = 0x4100;
constexpr uint16_t Seek = 0x4200;
constexpr uint16_t Position = 0x4201;
constexpr uint16_t Size = 0x4202;
constexpr uint16_t Exists = 0x4300;
constexpr uint16_t Rename = 0x5600;
constexpr uint16_t Lock = 0x5C00;
constexpr uint16_t Unlock = 0x5C01;
constexpr uint16_t Flush = 0x6800;
constexpr uint16_t Open = 0x6C00;
} // namespace osfn

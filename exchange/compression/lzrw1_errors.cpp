/*
 * Builds the message texts for the compressor's exceptions by placing a file name between fixed
 * parts; the functions keep no state and leave the throwing to their callers.
 */
#include "exchange/compression/lzrw1_errors.h"

namespace lzrw1_text {

namespace {

std::string Around(std::string_view before, std::string_view name, std::string_view after)
{
    std::string text(before);
    text += name;
    text += after;
    return text;
}

} // namespace

std::string CannotObtainSize(std::string_view name)
{
    return Around("Lzrw1 : Cannot obtain size of ", name, "");
}
std::string DecompressInputNotFound(std::string_view name)
{
    return Around("Lzrw1 : Inputfile ", name, " not found !");
}
// The prefix differs from the decompression text above, which tells the two directions apart in a
// message.
std::string CompressInputNotFound(std::string_view name)
{
    return Around("LZRWKH1 : Inputfile ", name, " not found !");
}
std::string OutputNotOpened(std::string_view name)
{
    return Around("Lzrw1 : Outputfile ", name, " can not be opened !");
}
std::string NotCompressed(std::string_view name)
{
    return Around("Lzrw1 : ", name, " : NOT A COMPRESSED FILE !");
}
// Also used when a container ends before the bytes asked for.
std::string ReadError(std::string_view name)
{
    return Around("Lzrw1 : ERROR READING FROM ", name, " !");
}
std::string WriteError(std::string_view name)
{
    return Around("Lzrw1 : ERROR WRITING TO ", name, " !");
}
// Raised by fast compression and by the sampling in Advise; unpacking uses ReadError or
// LzhReadError.
std::string KhReadError(std::string_view name)
{
    return Around("Lzrw1/KH : READ ERROR ON ", name, " !");
}
std::string LzhReadError(std::string_view name)
{
    return Around("Lzrw1/LZH : READ ERROR ON ", name, " !");
}
std::string TooLarge(std::string_view name)
{
    return Around("Lzrw1 : ", name, " is 4 GB or larger, too large to compress !");
}

} // namespace lzrw1_text

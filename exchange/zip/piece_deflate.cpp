/*
 * Compresses a byte stream in pieces on several threads and checks each piece by inflating it. Add
 * appends to window_, which begins with up to 32 KB of bytes already deflated, and DeflateWindow
 * cuts the rest into pieces that the threads pick from a shared counter. The results are joined in
 * piece order once the threads have ended, and window_ shrinks to the history for the next call.
 * Finish comes last and once; a false result from either is final, as the window is then not moved
 * on.
 */
#include "exchange/zip/piece_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace {

constexpr size_t kPieceSize = 256 * 1024;
constexpr size_t kHistory = 32 * 1024; // the deflate window
constexpr unsigned kMostThreads = 8;
constexpr size_t kPiecesPerThread = 4; // so that a slow piece holds up little

struct Piece {
    size_t start = 0; // in the window
    size_t size = 0;
    std::vector<uint8_t> deflated;
};

// The piece deflated after the history before it; with `finish` the stream
// ends with it.
bool DeflatePiece(std::span<const uint8_t> window, Piece& piece, bool finish)
{
    z_stream stream{};
    // Negative window bits give raw deflate without header or checksum, which lets the pieces be
    // joined end to end.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = true;
    try {
        // The dictionary is plain input, not output of the piece before, so no piece waits for
        // another. A piece at 0 has none, one at 10,000 takes 10,000 bytes and one at 300,000
        // takes 32,768.
        const size_t history = std::min(piece.start, kHistory);
        if (history > 0)
            ok = deflateSetDictionary(&stream, window.data() + piece.start - history, static_cast<uInt>(history)) ==
                 Z_OK;
        piece.deflated.resize(deflateBound(&stream, static_cast<uLong>(piece.size)) + 16);
        stream.next_in = const_cast<Bytef*>(window.data() + piece.start);
        stream.avail_in = static_cast<uInt>(piece.size);
        stream.next_out = piece.deflated.data();
        stream.avail_out = static_cast<uInt>(piece.deflated.size());
        const int flush = finish ? Z_FINISH : Z_SYNC_FLUSH;
        while (ok) {
            // resize can move the storage, so next_out is set anew: a full buffer of 1,000 bytes
            // becomes 2,000, and writing goes on at 1,000.
            if (stream.avail_out == 0) {
                const size_t used = piece.deflated.size();
                piece.deflated.resize(2 * used);
                stream.next_out = piece.deflated.data() + used;
                stream.avail_out = static_cast<uInt>(used);
            }
            // With a sync flush, used-up input alone does not end the loop: a full output buffer
            // may mean that zlib still holds bytes back.
            const int status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR)
                ok = false;
            else if (finish ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0)
                break;
        }
        piece.deflated.resize(piece.deflated.size() - stream.avail_out);
    } catch (const std::bad_alloc&) {
        // Caught here so that deflateEnd still runs and nothing escapes from a helper thread,
        // which would end the program.
        ok = false;
    }
    deflateEnd(&stream);
    return ok;
}

// True when the piece, inflated after the same history, gives back exactly
// the bytes it was deflated from, and ends the stream only when `last`.
// `out` has room for the piece and one byte more, so that a stream that
// gives more is caught.
bool InflatesBack(std::span<const uint8_t> window, const Piece& piece, bool last, std::vector<uint8_t>& out)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    const size_t history = std::min(piece.start, kHistory);
    int status = Z_OK;
    if (history > 0)
        status = inflateSetDictionary(&stream, window.data() + piece.start - history, static_cast<uInt>(history));
    stream.next_in = const_cast<Bytef*>(piece.deflated.data());
    stream.avail_in = static_cast<uInt>(piece.deflated.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(piece.size + 1);
    while (status == Z_OK && stream.avail_in > 0 && stream.avail_out > 0)
        status = inflate(&stream, Z_NO_FLUSH);
    // A full piece starts with 262,145 bytes of room and must leave exactly 1, giving 262,144.
    const size_t produced = piece.size + 1 - stream.avail_out;
    inflateEnd(&stream);
    return (last ? status == Z_STREAM_END : status == Z_OK) && stream.avail_in == 0 && produced == piece.size &&
           std::equal(out.begin(), out.begin() + static_cast<ptrdiff_t>(produced),
                      window.begin() + static_cast<ptrdiff_t>(piece.start));
}

} // namespace

// hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1.
PieceDeflater::PieceDeflater() : threads_(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads)) {}

size_t PieceDeflater::BatchSize() const
{
    // Eight threads give 8 * 4 * 256 KB = 8 MB.
    return threads_ * kPiecesPerThread * kPieceSize;
}

bool PieceDeflater::Add(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return true;
    try {
        window_.insert(window_.end(), bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Taken over the plain bytes and continued from the last value, so calls have to follow the
    // order of the file.
    crc_ = static_cast<uint32_t>(::crc32_z(crc_, bytes.data(), bytes.size()));
    return DeflateWindow(false);
}

bool PieceDeflater::Finish()
{
    return DeflateWindow(true);
}

bool PieceDeflater::DeflateWindow(bool finish)
{
    std::vector<Piece> pieces;
    try {
        // With 32,768 bytes of history and 600,000 new ones, pieces start at 32,768, 294,912 and
        // 557,056, the last with 75,712 bytes.
        for (size_t start = history_; start < window_.size(); start += kPieceSize)
            pieces.push_back({start, std::min(kPieceSize, window_.size() - start), {}});
        // Having no bytes of its own, this piece ends the stream properly even when nothing was
        // ever added.
        if (finish)
            pieces.push_back({window_.size(), 0, {}});
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> broken{false};
    const auto work = [&] {
        std::vector<uint8_t> inflated;
        try {
            inflated.resize(kPieceSize + 1);
        } catch (const std::bad_alloc&) {
            failed = true;
            return;
        }
        // The atomic increment gives each index to one thread, so the pieces need no lock; window_
        // is only read meanwhile.
        for (size_t i; (i = next++) < pieces.size();) {
            const bool last = finish && i + 1 == pieces.size();
            if (!DeflatePiece(window_, pieces[i], last))
                failed = true;
            else if (!InflatesBack(window_, pieces[i], last, inflated))
                broken = true;
        }
    };
    {
        // The helpers join at the end of this block, before the flags and pieces are read. The
        // calling thread works too, so 3 pieces take at most 2 helpers.
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < std::min<size_t>(threads_, pieces.size()); ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::exception&) {
                break; // the threads there are do the work
            }
        }
        work();
    }
    broken_ = broken_ || broken;
    if (failed || broken)
        return false;
    try {
        for (const Piece& piece : pieces)
            deflated_.insert(deflated_.end(), piece.deflated.begin(), piece.deflated.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Small calls build the history up: after two calls of 20,000 bytes it has grown from 20,000
    // to 32,768.
    window_.erase(window_.begin(), window_.end() - static_cast<ptrdiff_t>(std::min(kHistory, window_.size())));
    history_ = window_.size();
    return true;
}

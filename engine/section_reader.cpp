#include "engine/section_reader.h"

#include "engine/engine_state.h"
#include "engine/fileblock.h"
#include "engine/free_chain.h"
#include "engine/network_part.h"
#include "engine/status.h"

#include <algorithm>
#include <cstring>

bool SectionCacheInForce(const Fileblock& fb)
{
    if (IsSingleUser(fb))
        return true;
    const NetworkPart& net = *fb.net;
    return net.writeLocked || net.readLocked || net.temporaryReadLock;
}

SectionReader::SectionReader(Fileblock& fb) : fb_(fb)
{
    // Without the cache's guarantee a block read by an earlier call may be
    // out of date.
    if (!SectionCacheInForce(fb))
        fb.sections.ForgetBlocks();
}

const uint8_t* SectionReader::Held(int32_t number)
{
    if (const uint8_t* ahead = fb_.sections.InLastAheadBlock(number))
        return ahead;
    if (const uint8_t* cached = fb_.sections.Find(number))
        return cached;
    const SectionCache::Block* block = nullptr;
    const uint8_t* inBlock = fb_.sections.InRecentBlock(number, block);
    if (inBlock && !block->ahead && number <= fb_.keys[0].highest && SectionCacheInForce(fb_))
        fb_.sections.Keep(number, inBlock);
    return inBlock;
}

bool SectionReader::LoadBlock(int32_t number)
{
    using Block = SectionCache::Block;
    const int32_t length = fb_.RecordLength();
    const int32_t highest = fb_.keys[0].highest;
    // A read that goes on where a recent block ended reads far ahead when
    // that block went on from another too: the next section of a long record
    // read at random is no walk. Any other read takes the small block around
    // the record.
    const Block* before = fb_.sections.BlockGoneOnFrom(number, Block::kBytes / length);
    const bool goesOn = before != nullptr;
    const bool ahead = goesOn && before->goesOn;
    const int32_t perBlock = (ahead ? Block::kAheadBytes : Block::kBytes) / length;
    // Record 0 is the header, and what lies beyond the highest record is no
    // record: neither is read with the block.
    const int32_t first = ahead ? number : std::max(1, number - number % perBlock);
    const int32_t wanted = std::max(number, std::min(first + perBlock - 1, highest)) - first + 1;
    Block& block = fb_.sections.NextBlock(static_cast<size_t>(wanted) * static_cast<size_t>(length));
    const int32_t room = static_cast<int32_t>(block.bytes.size() / static_cast<size_t>(length));
    if (number - first >= room) {
        SetIsamError(isamerr::NoMemoryForWorkBuffer);
        return false;
    }
    int64_t got = 0;
    if (!IsamReadUpTo(fb_.data, fb_.RecordPosition(first), int64_t{std::min(wanted, room)} * length, block.bytes.data(),
                      got))
        return false;
    const auto complete = static_cast<int32_t>(got / length);
    if (number - first >= complete) {
        SetIsamError(isamerr::ReadError);
        return false;
    }
    if (const int32_t freed = fb_.pendingLink.number; freed >= first && freed - first < complete)
        PutPendingLink(fb_, freed, 0, length,
                       block.bytes.data() + static_cast<size_t>(freed - first) * static_cast<size_t>(length));
    block.first = first;
    block.count = complete;
    block.version = fb_.sections.Version();
    block.goesOn = goesOn;
    block.ahead = ahead;
    return true;
}

const uint8_t* SectionReader::Part(int32_t number, int32_t offset, int32_t length, uint8_t* room)
{
    const uint8_t* held = Held(number);
    if (!held) {
        // A record too long for a block of two is read alone.
        if (number < 1 || fb_.RecordLength() > SectionCache::Block::kBytes / 2) {
            if (!IsamReadAt(fb_.data, fb_.RecordPosition(number) + offset, length, room))
                return nullptr;
            PutPendingLink(fb_, number, offset, length, room);
            return room;
        }
        if (!LoadBlock(number))
            return nullptr;
        held = Held(number);
    }
    return held + offset;
}

bool SectionReader::ReadPart(int32_t number, int32_t offset, int32_t length, uint8_t* out)
{
    const uint8_t* part = Part(number, offset, length, out);
    if (part && part != out)
        std::memcpy(out, part, static_cast<size_t>(length));
    return part != nullptr;
}

bool SectionReader::Read(int32_t number, uint8_t* out)
{
    return ReadPart(number, 0, fb_.RecordLength(), out);
}

const uint8_t* SectionReader::Bytes(int32_t number, uint8_t* room)
{
    return Part(number, 0, fb_.RecordLength(), room);
}

namespace {

bool WriteThrough(Fileblock& fb, int32_t number, int32_t offset, int64_t length, const void* bytes)
{
    if (IsamWriteAt(fb.data, fb.RecordPosition(number) + offset, length, bytes))
        return true;
    // The file may hold part of the write: nothing held is sure any more.
    fb.sections.Drop();
    return false;
}

void TellCache(Fileblock& fb, int32_t number, int32_t offset, int32_t length, const uint8_t* bytes)
{
    if (offset == 0 && length == fb.RecordLength() && SectionCacheInForce(fb))
        fb.sections.Store(number, bytes);
    else
        fb.sections.Patch(number, offset, bytes, length);
}

} // namespace

bool WriteSectionBytes(Fileblock& fb, int32_t number, int32_t offset, int32_t length, const void* bytes)
{
    if (!WriteThrough(fb, number, offset, length, bytes))
        return false;
    if (offset == 0 && length >= 4)
        ForgetPendingLinkWrittenOver(fb, number, 1);
    TellCache(fb, number, offset, length, static_cast<const uint8_t*>(bytes));
    return true;
}

bool WriteSections(Fileblock& fb, int32_t first, int32_t count, const uint8_t* sections)
{
    const int32_t length = fb.RecordLength();
    if (!WriteThrough(fb, first, 0, int64_t{count} * length, sections))
        return false;
    ForgetPendingLinkWrittenOver(fb, first, count);
    for (int32_t i = 0; i < count; ++i)
        TellCache(fb, first + i, 0, length, sections + static_cast<size_t>(i) * static_cast<size_t>(length));
    return true;
}

// The JPEG writer's bit packer: Huffman codes, most significant bit first,
// into the entropy-coded data with a 0x00 stuffed after each 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteSink.h"

// The packer's word: the machine's own, so that the 32-bit build shifts
// single registers. Either gives the same bytes.
using JpegPackWord = uintptr_t;

inline uint32_t ByteSwap(uint32_t word) { return __builtin_bswap32(word); }
inline uint64_t ByteSwap(uint64_t word) { return __builtin_bswap64(word); }

constexpr size_t kJpegOutputBuffer = 8192;
// The most one block can bring, stuffing included: 64 codes of at most 27
// bits (and three runs of 16 zeros) and the bits held before it, every byte
// doubled.
constexpr size_t kJpegBlockRoom = 512;

// Packs codes most significant bit first into a buffer with room for them,
// stuffing a 0x00 after each 0xFF. Codes gather in a word that is written
// whole when the next code does not fit, so that the one branch of a code
// is taken only every few codes. A block is coded with a copy of this in
// registers (the byte stores could touch anything in memory).
template <class Word> struct JpegBitPacker {
    static constexpr int kPackBits = 8 * sizeof(Word);
    Word bits;      // the last kPackBits - room bits put, in the low bits
    int room;       // 1 to kPackBits
    uint8_t* at;

    // Up to 27 bits at a time (the longest code with its extra bits), with
    // nothing above them in `code`.
    void put(uint32_t code, int length) {
        if (length < room) {
            bits = bits << length | code;
            room -= length;
            return;
        }
        int rest = length - room;  // the code's bits that begin the next word
        writeWord(bits << room | code >> rest);
        bits = code;  // the bits above `rest` are written: they will be shifted out
        room = kPackBits - rest;
    }
    void writeWord(Word word) {
        Word bigEndian = ByteSwap(word);
        memcpy(at, &bigEndian, sizeof bigEndian);
        at += sizeof word;
        // A 0xFF byte anywhere in the word: redo it byte by byte with stuffing.
        constexpr Word kOnes = Word(~Word(0)) / 0xFF;
        Word inverted = Word(~word);
        if ((inverted - kOnes) & ~inverted & kOnes << 7) {
            at -= sizeof word;
            for (int shift = kPackBits - 8; shift >= 0; shift -= 8) putByte(uint8_t(word >> shift));
        }
    }
    void putByte(uint8_t byte) {
        *at++ = byte;
        if (byte == 0xFF) *at++ = 0;
    }
};

template <class Word = JpegPackWord> class JpegBitWriter {
public:
    static constexpr int kPackBits = JpegBitPacker<Word>::kPackBits;
    explicit JpegBitWriter(ByteSink& out) : out_(out) {}

    // The packer for one block, with room for it.
    JpegBitPacker<Word> begin() {
        if (used_ > kJpegOutputBuffer - kJpegBlockRoom) flush();
        return {bits_, room_, buffer_ + used_};
    }
    void end(const JpegBitPacker<Word>& packer) {
        bits_ = packer.bits;
        room_ = packer.room;
        used_ = static_cast<size_t>(packer.at - buffer_);
    }
    // Pads the last byte with 1-bits and writes what is buffered.
    void finish() {
        JpegBitPacker<Word> packer = begin();
        int pad = (8 - (kPackBits - packer.room) % 8) % 8;
        if (pad) packer.put((1u << pad) - 1, pad);
        for (int shift = kPackBits - packer.room - 8; shift >= 0; shift -= 8) packer.putByte(uint8_t(packer.bits >> shift));
        packer.room = kPackBits;
        end(packer);
        flush();
    }

private:
    void flush() {
        out_.write(buffer_, used_);
        used_ = 0;
    }

    ByteSink& out_;
    Word bits_ = 0;
    int room_ = kPackBits;
    uint8_t buffer_[kJpegOutputBuffer];
    size_t used_ = 0;
};


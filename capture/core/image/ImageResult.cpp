/*
 * Helpers for building an operation's result image. BeginResult comes first: it copies the
 * source's attributes and clears the result's block handles. The allocation and header helpers
 * then each return false on failure. Before doing so, they free whatever the result holds and set
 * kStatusNoMemory, so a caller can simply return.
 */
#include "ImageResult.h"

#include <cstring>

#include "MemoryRoom.h"

void BeginResult(DisplayImage& result, const DisplayImage& source)
{
    result.CopyAttributesFrom(source);
    // Zeroing the handles keeps a later FreeBlocks on the result from reaching the source's
    // blocks, whatever CopyAttributesFrom left there.
    result.hPixels = 0;
    result.hHeader = 0;
}

void AbandonResult(DisplayImage& result, int32_t status)
{
    result.FreeBlocks();
    result.status = status;
}

bool AllocateResultPixels(DisplayImage& result)
{
    uint32_t bytes = result.GetBitsSize();
    // A size of zero, or too little room, fails just like a failed allocation.
    result.hPixels = bytes && RoomToAllocate(bytes) ? GlobalAlloc(GHND, bytes) : 0;
    if (!result.hPixels) {
        AbandonResult(result, kStatusNoMemory);
        return false;
    }
    return true;
}

bool AllocateResultPixelsToOverwrite(DisplayImage& result)
{
    const int depth = result.bitCount;
    // Other depths get a fully zero-filled block.
    if (depth != 8 && depth != 24)
        return AllocateResultPixels(result);
    const uint32_t bytes = result.GetBitsSize();
    // This block is not zeroed, so the caller must write every pixel. Only the pad bytes at row
    // ends are cleared below: with a stride of 12 and a width of 3 at 24 bits, used is 9 and three
    // bytes per row are zeroed.
    result.hPixels = bytes && RoomToAllocate(bytes) ? GlobalAlloc(GMEM_MOVEABLE, bytes) : 0;
    if (!result.hPixels) {
        AbandonResult(result, kStatusNoMemory);
        return false;
    }
    const uint32_t stride = result.GetRowStride();
    const uint32_t used = uint32_t(result.width) * uint32_t(depth / 8);
    if (used < stride) {
        BlockLock pixels(result.hPixels);
        for (int32_t y = 0; y < result.height; ++y)
            memset(pixels.data() + size_t(y) * stride + used, 0, stride - used);
    }
    return true;
}

bool CopyResultHeader(DisplayImage& result, const DisplayImage& source)
{
    result.hHeader = DuplicateGlobalBlock(source.hHeader, source.GetHeaderSize());
    if (!result.hHeader) {
        AbandonResult(result, kStatusNoMemory);
        return false;
    }
    return true;
}

bool CreateResultHeader(DisplayImage& result)
{
    if (!result.CreateHeader()) {
        AbandonResult(result, kStatusNoMemory);
        return false;
    }
    return true;
}

void UpdateHeaderSize(DisplayImage& image)
{
    BlockLock header(image.hHeader);
    // Call this after width or height changes, so the header's width, height and image size match
    // the image.
    DibHeader* info = header.as<DibHeader>();
    info->width = image.width;
    info->height = image.height;
    info->sizeImage = image.GetBitsSize();
}

/*
 * Converts between PNG files in memory and RGBA bitmaps through libpng. Decoding uses the row
 * interface: a cursor over the input feeds libpng, the header is judged, transforms are set up,
 * and the rows land directly in a bitmap that is handed over only when the file has been read to
 * its end. Errors there leave by longjmp to a single cleanup point, so the order of declarations
 * and of libpng calls matters. Encoding uses libpng's simplified interface, which reports errors
 * by return value instead.
 */
#include "platform/engine/PngCodec.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace png {

namespace {
void setError(std::string* error, const char* text) {
    if (error) *error = text;
}
}  // namespace

bool isPng(const unsigned char* bytes, std::size_t size) {
    return bytes && size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

namespace {

// Both the read and the error callback get this one object through libpng's pointers, so it must
// outlive the png struct.
struct MemoryInput {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t at;
    std::string* error;  // where libpng's complaint goes
};

void readInput(png_structp png, png_bytep out, png_size_t count) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // The cursor never passes size, so the subtraction can't wrap; adding count to the cursor
    // instead could overflow. With 10 bytes left, a request for 12 ends the decode.
    if (count > in->size - in->at) png_error(png, "PNG file cut short");
    std::memcpy(out, in->bytes + in->at, count);
    in->at += count;
}

// libpng requires that an error handler does not return. The message is copied before the jump,
// because the cleanup point reports it from there.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* in = static_cast<MemoryInput*>(png_get_error_ptr(png));
    if (in->error) *in->error = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Ancillary chunks (text, colour profiles) are skipped beyond this.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

}  // namespace

// libpng's row reader, with its transforms to straight RGBA8: its
// simplified reader misreads interlaced 16-bit pictures, and this one also
// lets the size be judged from the header before any pixel memory is taken.
// 16-bit samples are scaled to 8 bits; gamma chunks are not applied.
bool decode(const unsigned char* bytes, std::size_t size, Bitmap& out, bool* hasAlpha,
            std::string* error) {
    if (!isPng(bytes, size)) {
        setError(error, "not a PNG file");
        return false;
    }
    std::string why;
    MemoryInput input{bytes, size, 0, &why};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, "out of memory for the PNG reader");
        return false;
    }
    // Made before the jump point: a failure jumps back over no constructor.
    Bitmap decoded;
    std::vector<png_bytep> rows;
    bool alpha = false;
    // Returns 0 when first called and nonzero when an error jumps back here. Each failure from
    // here on ends in this block, which frees both libpng structs; the bitmap and the row list are
    // freed by the normal return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        setError(error, why.empty() ? "PNG error" : why.c_str());
        return false;
    }
    png_set_read_fn(png, &input, readInput);
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // the bounds are judged below, with a reason
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0) png_error(png, "PNG without pixels");
    // The side limit alone is not enough: 8192 by 2048 is exactly the 16777216 pixels allowed,
    // while 8192 by 8192 passes the side test and is refused by the product, taken in 64 bits.
    if (width > kMaxSide || height > kMaxSide || std::uint64_t{width} * height > kMaxPixels) {
        why = "PNG of " + std::to_string(width) + "x" + std::to_string(height) +
              " pixels refused: larger than the engine draws (" + std::to_string(kMaxPixels) + " pixels, " +
              std::to_string(kMaxSide) + " a side)";
        // Jumps directly, as the reason is already in why. The message's temporary strings were
        // destroyed at the end of the statement above, so the jump skips no destructor.
        png_longjmp(png, 1);
    }
    const int colourType = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    // Whatever the file holds, these steps lead to four bytes a pixel. A 1-bit grey picture, for
    // example, is expanded to 8 bits, spread to three equal channels and given a filler of 0xFF as
    // opaque alpha.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the transforms: only then does the row size below describe the converted rows. A
    // picture 100 pixels wide has to give 400 bytes, or libpng would write past the bitmap's rows.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "PNG not readable as RGBA");

    decoded = Bitmap(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = decoded.at(0, static_cast<int>(y));
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels too, so a file cut off behind its picture data still
    // fails, before out is touched.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(decoded);
    if (hasAlpha) *hasAlpha = alpha;
    return true;
}

bool encode(const Bitmap& source, std::vector<unsigned char>& out, std::string* error) {
    if (source.empty() || source.pixels.size() != source.offset(0, source.height)) {
        setError(error, "no pixels to encode");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A first pass without a buffer only finds the size needed; the second one writes.
    if (!png_image_write_get_memory_size(image, size, 0, source.pixels.data(), 0, nullptr)) {
        setError(error, image.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.pixels.data(), 0,
                                   nullptr)) {
        setError(error, image.message);
        out.clear();
        return false;
    }
    // The second pass stores the length it really wrote in size, so the buffer is cut to that.
    out.resize(size);
    return true;
}

}  // namespace png
}  // namespace engine

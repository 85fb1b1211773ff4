#include "platform/PngStripWriter.h"

#include <QImage>

#include <png.h>

#include <csetjmp>

struct PngStripWriter::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray bytes;
    QSize size;
    int rowsWritten = 0;
    bool failed = false;
};

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void flushNothing(png_structp)
{}

}  // namespace

// libpng reports failures by longjmp back to the setjmp of the call that
// failed; the frames it jumps over hold nothing that needs destroying.
PngStripWriter::PngStripWriter(const QSize& size) : _state(std::make_unique<State>())
{
    State& state = *_state;
    state.size = size;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info || size.isEmpty()) {
        state.failed = true;
        return;
    }
    if (setjmp(png_jmpbuf(state.png))) {
        state.failed = true;
        return;
    }
    png_set_write_fn(state.png, &state.bytes, &appendBytes, &flushNothing);
    png_set_IHDR(state.png, state.info, png_uint_32(size.width()), png_uint_32(size.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Exported pictures are flat colours, lines and text, whose rows mostly
    // repeat the row above: the "up" filter alone and zlib's fastest level
    // make the 72-hour timeline 16 % larger than the defaults (which try
    // every filter on every row) in 37 % less time.
    png_set_filter(state.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(state.png, 1);
    png_write_info(state.png, state.info);
    // The strips carry a fourth byte per pixel that the picture does not keep.
    png_set_filler(state.png, 0, PNG_FILLER_AFTER);
}

PngStripWriter::~PngStripWriter()
{
    png_destroy_write_struct(_state->png ? &_state->png : nullptr, _state->info ? &_state->info : nullptr);
}

bool PngStripWriter::write(const QImage& strip)
{
    State& state = *_state;
    if (state.failed || strip.format() != QImage::Format_RGBX8888 || strip.width() != state.size.width() ||
        state.rowsWritten + strip.height() > state.size.height()) {
        state.failed = true;
        return false;
    }
    if (setjmp(png_jmpbuf(state.png))) {
        state.failed = true;
        return false;
    }
    for (int y = 0; y < strip.height(); ++y)
        png_write_row(state.png, strip.constScanLine(y));
    state.rowsWritten += strip.height();
    return true;
}

QByteArray PngStripWriter::finish()
{
    State& state = *_state;
    if (state.failed || state.rowsWritten != state.size.height())
        return {};
    if (setjmp(png_jmpbuf(state.png)))
        return {};
    png_write_end(state.png, nullptr);
    return std::move(state.bytes);
}

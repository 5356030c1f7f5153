#include "qt/controls/jpegpicture.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstring>
#include <limits>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg reports a fatal error through error_exit, whose default prints the
// message and calls exit(). Ours jumps back into decodeInto() instead.
//
// Warnings come through emit_message with level -1. libjpeg carries on after
// them, filling what it could not read with grey: a file cut short gets a
// made-up EOI marker and a half-grey picture. Such a picture is not what the
// file was meant to show, so every warning about damaged or missing data is
// treated as a fatal error too. Only two warnings about harmless oddities of
// the headers are let through: an unknown JFIF major version and an unknown
// Adobe colour transform code.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first member: libjpeg hands back its address
    std::jmp_buf jump;
};

[[noreturn]] void failDecoding(j_common_ptr cinfo) {
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    std::longjmp(trap->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace messages
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
    failDecoding(cinfo);
}

void printNothing(j_common_ptr) {}

// Everything between setjmp() and a longjmp() back to it is plain C data:
// no object whose destructor a jump would skip lives in this frame; the row
// buffer belongs to the caller, and the sink is called only between libjpeg
// calls, never from inside one.
bool decodeInto(const unsigned char* data, std::size_t size, JpegRowSink& sink, std::vector<QRgb>& line, bool passOver,
                bool* passedOver) {
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = failDecoding;
    trap.manager.emit_message = onMessage;
    trap.manager.output_message = printNothing;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<JDIMENSION>(kMaxJpegSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(kMaxJpegSide) ||
        static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    // Rows come out as QRgb values in memory order, the alpha byte set to
    // 0xFF by the library.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo.out_color_space = JCS_EXT_BGRA;
#else
    cinfo.out_color_space = JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    try {
        line.resize(static_cast<std::size_t>(width));
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!sink.begin(width, height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        if (passOver && !sink.wantsRow(y)) {
            int run = 1;
            while (y + run < height && !sink.wantsRow(y + run)) ++run;
            *passedOver = true;
            if (jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(run)) != static_cast<JDIMENSION>(run)) {
                jpeg_destroy_decompress(&cinfo);
                return false;
            }
            continue;
        }
        JSAMPROW row = reinterpret_cast<JSAMPROW>(line.data());
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {  // only a suspending source returns 0
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        sink.row(y, line.data());
    }
    // Reads on to the EOI marker: damage after the last row still fails here.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool decodeJpegRows(const unsigned char* data, std::size_t size, JpegRowSink& sink) {
    if (data == nullptr || size == 0) return false;
    if (size > std::numeric_limits<unsigned long>::max()) return false;  // jpeg_mem_src's limit
    std::vector<QRgb> line;
    bool passedOver = false;
    if (decodeInto(data, size, sink, line, true, &passedOver)) return true;
    // A failure while rows were passed over may be the library's refusal to
    // pass over rows in this file rather than damage: once more, every row.
    return passedOver && decodeInto(data, size, sink, line, false, &passedOver);
}

void JpegStretch::narrow(const QRegion& wanted) {
    const std::lock_guard<std::mutex> lock(mutex_);
    wanted_ &= wanted;
    if (stretch_) stretch_->narrow(wanted);
}

bool JpegStretch::begin(int width, int height) {
    // Made again should the file be decoded a second time with every row.
    const std::lock_guard<std::mutex> lock(mutex_);
    stretch_.emplace(QSize(width, height), target_, wanted_);
    return true;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace veltara::picture {
namespace {

// libjpeg's own memory, beyond the picture we hand it: the coefficient
// buffers of a progressive picture and the quantiser's histogram. Past this it
// fails (there is no backing store on disk) rather than growing without end.
constexpr long kMaxLibjpegMemory = 512L << 20;

// libjpeg reports a failure by calling error_exit, which must not return; its
// default ends the process. Ours jumps back to the setjmp in Run() with the
// message kept here. A C++ exception must not unwind through libjpeg's C
// frames, and the jump skips only frames that hold plain data.
struct ErrorManager {
  jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is ours too
  std::jmp_buf resume;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->resume, 1);
}

void ErrorExit(j_common_ptr info) { JumpOut(info); }

void EmitMessage(j_common_ptr info, int level) {
  // Level -1 is a warning, which libjpeg gives for corrupt data and for data
  // that ends early, and then goes on with grey pixels. Trace messages
  // (level 0 and up) are of no interest.
  if (level < 0) JumpOut(info);
}

void OutputMessage(j_common_ptr) {}  // never to stderr

// One decompression; libjpeg's memory goes with it however it ends.
struct Job {
  Job() {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = EmitMessage;
    errors.base.output_message = OutputMessage;
  }
  ~Job() { jpeg_destroy_decompress(&info); }  // harmless before creation: mem is still null
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  jpeg_decompress_struct info{};
  ErrorManager errors{};
};

void Fail(Job& job, const std::string& message) {
  std::snprintf(job.errors.message, sizeof job.errors.message, "%s", message.c_str());
}

// The pixels, after the header. Holds nothing that needs destroying across a
// libjpeg call: a failure jumps from inside one straight back to Run().
bool ReadPixels(Job& job, ColourMode mode, DecodedPicture& out) {
  jpeg_decompress_struct& info = job.info;
  if (std::int64_t{info.image_width} * info.image_height > kMaxPixels) {
    Fail(job, "Picture of " + std::to_string(info.image_width) + " x " + std::to_string(info.image_height) +
                  " pixels is too large");
    return false;
  }
  // Full size, accurate integer transform and smooth chroma upsampling: the
  // library's defaults, stated because the picture must look as drawn.
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = 1;
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  if (mode == ColourMode::kPalette) {
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = kPaletteColours;
    info.two_pass_quantize = TRUE;  // colours chosen for this picture, not a fixed cube
    info.dither_mode = JDITHER_FS;
  }
  jpeg_start_decompress(&info);  // with two passes, the colour count runs here

  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.bytesPerPixel = info.output_components;
  const std::size_t stride = std::size_t(out.width) * out.bytesPerPixel;
  out.pixels.resize(stride * out.height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.pixels.data() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  if (mode == ColourMode::kPalette) {
    out.palette.resize(static_cast<std::size_t>(info.actual_number_of_colors));
    for (int i = 0; i < info.actual_number_of_colors; ++i) {
      out.palette[i] = {info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]};
    }
  }
  // Reads up to the end marker, so a damaged tail is found too.
  jpeg_finish_decompress(&info);
  return true;
}

// Runs libjpeg on `data`: the header, and with a mode the whole picture into
// `out`. False when libjpeg failed, with its message in job.errors. Nothing
// local to this frame changes after setjmp, so nothing is lost in the jump.
bool Run(Job& job, std::span<const std::uint8_t> data, const ColourMode* mode, DecodedPicture& out) {
  if (setjmp(job.errors.resume)) return false;
  jpeg_create_decompress(&job.info);
  job.info.mem->max_memory_to_use = kMaxLibjpegMemory;
  jpeg_mem_src(&job.info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&job.info, TRUE);
  if (!mode) return true;
  return ReadPixels(job, *mode, out);
}

[[noreturn]] void Throw(const Job& job) { throw EJPEG(std::string("JPEG error: ") + job.errors.message); }

}  // namespace

PictureSize ReadJpegSize(std::span<const std::uint8_t> data) {
  Job job;
  DecodedPicture unused;
  if (!Run(job, data, nullptr, unused)) Throw(job);
  return {static_cast<int>(job.info.image_width), static_cast<int>(job.info.image_height)};
}

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data, ColourMode mode) {
  Job job;
  DecodedPicture out;
  if (!Run(job, data, &mode, out)) Throw(job);
  return out;
}

}  // namespace veltara::picture

/*
 * Holds RGBA pixels in memory and moves them to and from files through SDL surfaces. Loading runs
 * from bytes to a stream, to a surface, to ToImage; saving goes the other way, and both flip the
 * rows, since surfaces start at the top and Image at the bottom. Failures of SDL become
 * exceptions, and owning pointers free surfaces and streams on each path.
 */
#include "engine/render/images/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace grix::engine {
namespace {

// Rows are copied with memcpy between surfaces of 4 bytes per pixel and Color32 arrays, so the
// struct must have no padding.
static_assert(sizeof(Color32) == 4);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface OwnSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        throw std::runtime_error(fmt::format("Unreadable image: {}", SDL_GetError()));
    }
    return {surface, SDL_FreeSurface};
}

Stream OpenBytes(std::string_view bytes) {
    if (bytes.empty()) {
        throw std::runtime_error("Unreadable image: the file is empty");
    }
    // The stream reads the caller's bytes without copying them, so they must outlive it.
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

/// A surface's rows run from the top down, ours from the bottom up.
void* RowOf(const SDL_Surface& surface, int y) {
    // Steps by pitch, as a surface may pad its rows: in one of height 3, our row 0 is its row 2.
    return static_cast<char*>(surface.pixels) + static_cast<ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

Image ToImage(const Surface& source) {
    // Decoders return varied pixel formats; RGBA32 means the bytes r, g, b, a in memory on any
    // byte order, as in Color32.
    const Surface surface = OwnSurface(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Image image(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&image.Pixels()[y * surface->w], RowOf(*surface, y), surface->w * sizeof(Color32));
    }
    return image;
}

}  // namespace

Image::Image(int width, int height, Color32 fill) : width(width), height(height) {
    // Checked before any memory is taken. A side of zero passes and gives an empty image.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument(fmt::format("An image cannot be {}x{} pixels", width, height));
    }
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

Image Image::Decode(std::string_view bytes) {
    // The 0 tells SDL_image not to close the stream, because the Stream temporary does so at the
    // end of this statement.
    return ToImage(OwnSurface(IMG_Load_RW(OpenBytes(bytes).get(), 0)));
}

Image Image::RenderSvg(std::string_view document, int width, int height) {
    return ToImage(OwnSurface(IMG_LoadSizedSVG_RW(OpenBytes(document).get(), width, height)));
}

void Image::SavePng(const std::filesystem::path& file) const {
    const Surface surface = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        std::memcpy(RowOf(*surface, y), &pixels[IndexOf(0, y)], width * sizeof(Color32));
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
    }
}

std::string Image::EncodeJpeg(int quality) const {
    const Surface surface = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        std::memcpy(RowOf(*surface, y), &pixels[IndexOf(0, y)], width * sizeof(Color32));
    }
    // Written into memory that grows as the encoder asks for more.
    std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> output(SDL_RWFromFP(std::tmpfile(), SDL_TRUE), &SDL_RWclose);
    if (output == nullptr || IMG_SaveJPG_RW(surface.get(), output.get(), 0, quality) != 0) {
        throw std::runtime_error(fmt::format("Cannot encode a JPEG: {}", SDL_GetError()));
    }
    // The position after encoding is the length of the file, so it is taken before the seek back
    // to the start.
    const Sint64 size = SDL_RWtell(output.get());
    std::string bytes(static_cast<size_t>(std::max<Sint64>(size, 0)), '\0');
    SDL_RWseek(output.get(), 0, RW_SEEK_SET);
    if (!bytes.empty() && SDL_RWread(output.get(), bytes.data(), 1, bytes.size()) != bytes.size()) {
        throw std::runtime_error("Cannot read back an encoded JPEG");
    }
    return bytes;
}

size_t Image::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range(fmt::format("Pixel ({}, {}) is outside a {}x{} image", x, y, width, height));
    }
    return static_cast<size_t>(y) * width + x;
}

Color32 Image::GetPixel(int x, int y) const {
    return pixels[IndexOf(x, y)];
}

void Image::SetPixel(int x, int y, Color32 color) {
    pixels[IndexOf(x, y)] = color;
}

Image Image::Crop(int x, int y, int cropWidth, int cropHeight) const {
    Image result(cropWidth, cropHeight);
    // Without pixels there is no edge to repeat, so the result stays transparent.
    if (IsEmpty()) {
        return result;
    }

    Color32* target = result.pixels.data();
    for (int row = y; row < y + cropHeight; ++row) {
        // Rows and columns are clamped alike: in an image 4 wide, x = -1 and cropWidth = 6 read
        // columns 0, 0, 1, 2, 3, 3.
        const Color32* source = &pixels[IndexOf(0, std::clamp(row, 0, height - 1))];
        for (int column = x; column < x + cropWidth; ++column) {
            *target++ = source[column < 0 ? 0 : column < width ? column : width - 1];
        }
    }
    return result;
}

Image Image::Halved() const {
    // An odd last row or column is dropped: 5 becomes 2, and a side of 1 becomes 0.
    Image result(width / 2, height / 2);
    Color32* target = result.pixels.data();
    for (int y = 0; y < result.height; ++y) {
        const Color32* lower = pixels.data() + static_cast<size_t>(2 * y) * width;
        const Color32* upper = lower + width;
        for (int x = 0; x < result.width; ++x, lower += 2, upper += 2, ++target) {
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
                const int sum = lower[0].*channel + lower[1].*channel + upper[0].*channel + upper[1].*channel;
                // Adding 2 rounds to the nearest: a sum of 6 gives 2, not 1. With straight alpha,
                // the colour of invisible pixels would bleed into the mean.
                target->*channel = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return result;
}

void Image::Premultiply() {
    for (Color32& pixel : Pixels()) {
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. At alpha 0
        // the colour is lost for good.
        pixel.r = static_cast<uint8_t>((pixel.r * pixel.a + 127) / 255);
        pixel.g = static_cast<uint8_t>((pixel.g * pixel.a + 127) / 255);
        pixel.b = static_cast<uint8_t>((pixel.b * pixel.a + 127) / 255);
    }
}

void Image::Unpremultiply() {
    for (Color32& pixel : Pixels()) {
        // Alpha 0 would divide by zero, and alpha 255 would change nothing.
        if (pixel.a == 0 || pixel.a == 255) {
            continue;
        }
        // The way back is not exact: 100 at alpha 128 gives 25564 / 128 = 199, where Premultiply
        // may have started from 200. The limit matters when a channel exceeds its alpha, as 130 at
        // 128 would give 259.
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<uint8_t>(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
        }
    }
}

void Image::MakeOpaque() {
    for (Color32& pixel : Pixels()) {
        pixel.a = 255;
    }
}

}  // namespace grix::engine

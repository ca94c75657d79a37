/*
 * Turns a bitmap into a table of luminance values, supplies Gaussian kernels and convolves a table
 * with a kernel. Radii 1 and 2 share fixed kernels built once for the process; larger radii get a
 * kernel computed from the factory's sigma, which the caller holds until it hands it to
 * DestroyKernel. Convolve divides each weighted sum by the divisor returned with the kernel.
 */
#include "vessa/widget/layout/Source/BlurFilter.h"

#include <climits>
#include <cmath>

#include "vessa/System/VessaAssert.h"
#include "vessa/widget/layout/Source/BitmapBlend.h"

namespace vessa {

namespace {

IntTable MakeKernel(const std::vector<std::vector<int32_t>>& rows)
{
    // Rows must be square: each inner vector at least as long as the number of rows.
    int side = static_cast<int>(rows.size());
    IntTable kernel(side, side);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            kernel[i][j] = rows[i][j];
    return kernel;
}

const IntTable& Kernel3x3()
{
    static const IntTable* kernel = new IntTable(MakeKernel({{1, 2, 1}, {2, 4, 2}, {1, 2, 1}}));
    return *kernel;
}

const IntTable& Kernel5x5()
{
    static const IntTable* kernel = new IntTable(
        MakeKernel({{1, 4, 7, 4, 1}, {4, 16, 26, 16, 4}, {7, 26, 41, 26, 7}, {4, 16, 26, 16, 4}, {1, 4, 7, 4, 1}}));
    return *kernel;
}

// Each divisor is the sum of its kernel's weights (16 and 273), so a flat area keeps its value.
constexpr int kKernel3x3Divisor = 16;
constexpr int kKernel5x5Divisor = 273;

}  // namespace

// Negative sizes become 0, giving an empty table.
IntTable::IntTable(int height, int width)
    : m_height(height > 0 ? height : 0),
      m_width(width > 0 ? width : 0),
      m_cells(static_cast<size_t>(m_height) * m_width, 0)
{
}

IntTable CreateLuminanceTable(TBitmap* bitmap)
{
    if (bitmap->PixelFormat() != pf24bit && bitmap->PixelFormat() != pf32bit) {
        TBitmap copy;
        CopyAsBgra(bitmap, &copy);
        return CreateLuminanceTable(&copy);
    }
    const int step = bitmap->PixelFormat() == pf32bit ? 4 : 3;
    IntTable table(bitmap->Height(), bitmap->Width());
    const TBitmapRows rows = bitmap->Rows();
    for (int y = 0; y < table.Height(); ++y) {
        const BYTE* row = rows[y];
        for (int x = 0; x < table.Width(); ++x) {
            const BYTE* pixel = row + x * step;
            // Luma weights on red (byte 2), green (byte 1) and blue (byte 0), plus 0.5 to round:
            // white gives 255, pure red gives 76.
            table[y][x] = static_cast<int32_t>(0.299 * pixel[2] + 0.587 * pixel[1] + 0.114 * pixel[0] + 0.5);
        }
    }
    return table;
}

void GaussianFilterFactory::CreateKernel(const IntTable*& kernel, int& divisor, unsigned radius)
{
    const unsigned r = radius;
    VESSA_ASSERT(r > 0);
    if (radius == 1) {
        kernel = &Kernel3x3();
        divisor = kKernel3x3Divisor;
        return;
    }
    if (radius == 2) {
        kernel = &Kernel5x5();
        divisor = kKernel5x5Divisor;
        return;
    }
    const int side = 2 * static_cast<int>(r) + 1;
    const float s = m_sigma * m_sigma;
    // Scaled so that the corners weigh about 1; the scale is held down so
    // that the sum of the weights stays an int for any radius and sigma.
    double corner = std::exp(-2.0 * r * r / (2.0 * s));
    double scale = std::trunc(1.0 / corner + 0.5);
    double maxScale = std::floor(static_cast<double>(INT_MAX) / (static_cast<double>(side) * side)) - 1.0;
    // The negated test also clamps an infinite scale, as when a sigma of 0 makes the corner 0.
    if (!(scale <= maxScale))
        scale = maxScale;
    auto* table = new IntTable(side, side);
    divisor = 0;
    const int half = static_cast<int>(r);
    for (int i = -half; i <= half; ++i) {
        for (int j = -half; j <= half; ++j) {
            // Adding 0.5 before the cast rounds each weight to the nearest integer.
            double weight = std::exp(-(i * i + j * j) / (2.0 * s)) * scale + 0.5;
            (*table)[i + half][j + half] = static_cast<int32_t>(weight);
            divisor += (*table)[i + half][j + half];
        }
    }
    kernel = table;
}

void GaussianFilterFactory::DestroyKernel(const IntTable* kernel, unsigned radius)
{
    // Decided by the kernel itself, so that a wrong radius cannot free a
    // shared kernel.
    if (kernel == &Kernel3x3() || kernel == &Kernel5x5())
        return;
    delete kernel;
}

void Convolve(const IntTable& source, const IntTable& kernel, IntTable& destination, int rowOffset, int columnOffset,
              int divisor)
{
    VESSA_ASSERT(divisor > 0);
    // Only positions where the whole kernel lies inside the source are computed, result i landing
    // on row i + rowOffset. Example: a 10-row source and a 5-row kernel give results 0 to 5, which
    // an offset of 2 places on rows 2 to 7. Cells not reached keep their values.
    for (int i = 0; i + kernel.Height() <= source.Height(); ++i) {
        int row = i + rowOffset;
        if (row < 0 || row >= destination.Height())
            continue;
        for (int j = 0; j + kernel.Width() <= source.Width(); ++j) {
            int column = j + columnOffset;
            if (column < 0 || column >= destination.Width())
                continue;
            // 64-bit sums: large kernels over bright pixels pass 2^31.
            int64_t sum = 0;
            for (int k = 0; k < kernel.Height(); ++k) {
                const int32_t* sourceRow = source[i + k];
                const int32_t* weights = kernel[k];
                for (int l = 0; l < kernel.Width(); ++l)
                    sum += static_cast<int64_t>(sourceRow[j + l]) * weights[l];
            }
            // Adding half the divisor rounds: sum 40 with divisor 16 gives 48 / 16 = 3 rather than
            // 2.
            destination[row][column] = static_cast<int32_t>((sum + divisor / 2) / divisor);
        }
    }
}

}  // namespace vessa

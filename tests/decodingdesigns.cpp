// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingdesigns.h"

namespace {

constexpr std::array<int, 8> slotLefts{240, 1800, 3360, 4920, 6480, 8040, 9600, 11160};

constexpr DecodingDesign variant1{
    .window = {Role::Variant1,
               {"Form1", "ВАРИАНТ 1", Frame::FixedWithClose, 12690, 9075, qRgb(192, 192, 0)}},
    .screenPlace = QPoint(2235, 1095),
    .hasMenu = true,
    .board = {.cellTops = {480, 1440, 2400, 3360},
              .labelTops = {120, 1080, 2040, 3000},
              .eCellWidth = 1200,
              .pic7 = {12000, 480, 255, 135},
              .picz = {9120, 4440, 1215, 615},
              .placesLetters = true},
    .row = {.slotLefts = slotLefts,
            .slotTop = 6000,
            .slotWidth = 1215,
            .slotHeight = 615,
            .fillable = 8,
            .stretched = 8,
            .line1Top = 5640,
            .line3Top = 6960,
            .lineRight = 14520},
    .text = {3120, 4320, 5535, 1020},
    .result = {480, 4680, 11295, 495},
    .next = {1200, 7080, 1695, 975},
    .exit = {10920, 7920, 1455, 855},
    .exitFirstInTabOrder = false,
    .wrongFirstAnswerCosts = true,
    .emptiesTextWhenFinished = false,
    .chain = {{
        {"файл"},
        {"архив"},
        {"папка"},
        {"ярлык"},
        {"вирус"},
    }},
};

constexpr DecodingDesign variant12{
    .window = {Role::Variant12,
               {"Form8", "ВАРИАНТ 1.2", Frame::Sizable, 12885, 9390, qRgb(192, 192, 255)}},
    .screenPlace = std::nullopt,
    .hasMenu = false,
    .board = {.cellTops = {600, 1560, 2760, 3840},
              .labelTops = {240, 1320, 2400, 3480},
              .eCellWidth = 1200,
              .pic7 = {12000, 720, 255, 135},
              .picz = {9120, 5040, 1215, 615},
              .placesLetters = false},
    .row = {.slotLefts = slotLefts,
            .slotTop = 6600,
            .slotWidth = 1215,
            .slotHeight = 615,
            .fillable = 0,
            .stretched = 8,
            .line1Top = 6240,
            .line3Top = 7560,
            .lineRight = 14520},
    .text = {3120, 4920, 5535, 1020},
    .result = {240, 5160, 11295, 495},
    .next = {240, 7680, 1695, 975},
    .exit = {11040, 8280, 1455, 855},
    .exitFirstInTabOrder = true,
    .wrongFirstAnswerCosts = false,
    .emptiesTextWhenFinished = true,
    .chain = {{
        {"алгоритм"},
        {"массив"},
        {"меню"},
        {"интернет"},
        {"каталог"},
    }},
};

} // namespace

const DecodingDesign &variant1Design()
{
    return variant1;
}

const DecodingDesign &variant12Design()
{
    return variant12;
}

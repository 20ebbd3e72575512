// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test rows are named after their input. GoogleTest allows only letters,
// digits and "_" in a name, so every other byte is spelled out, and a long run
// of one byte is written once with its count.

#include <string>
#include <string_view>

inline std::string InputName(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    auto separate = [&name] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == c)
            ++run;
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (run > 3) {
            separate();
            name += alnum ? std::string(1, c) : "Byte" + std::to_string(static_cast<unsigned char>(c));
            name += "_times" + std::to_string(run) + "_";
            i += run;
            continue;
        }
        if (alnum) {
            name += c;
        } else {
            separate();
            switch (c) {
            case ' ':
                name += "Blank";
                break;
            case '-':
                name += "Minus";
                break;
            case '+':
                name += "Plus";
                break;
            case '$':
                name += "Dollar";
                break;
            case '.':
                name += "Dot";
                break;
            case ',':
                name += "Comma";
                break;
            case '\t':
                name += "Tab";
                break;
            default:
                name += "Byte" + std::to_string(static_cast<unsigned char>(c));
                break;
            }
            name += '_';
        }
        ++i;
    }
    if (name.back() == '_')
        name.pop_back();
    return name;
}

// sampledata sql FILE: writes the sample data as SQL.
// sampledata images FOLDER: writes the product images of the sample data.
// sampledata floorplans FOLDER: writes the sample stores' floor plan drawings.
#include "ProductImages.h"
#include "SampleData.h"

#include "PasswordHash.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "password-hash") {
        // The password comes on standard input, so that it shows in no process list.
        std::string password;
        std::getline(std::cin, password);
        std::string hash = optionstore::MakePasswordHash(password);
        std::fill(password.begin(), password.end(), '\0');
        if (hash.empty()) {
            std::cerr << "sampledata: no password hash could be made\n";
            return 1;
        }
        std::cout << hash << "\n";
        return 0;
    }
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "sql" && command != "images" && command != "floorplans") {
        std::cerr << "usage: sampledata sql FILE | sampledata images FOLDER | sampledata floorplans FOLDER |"
                     " sampledata password-hash < PASSWORD\n";
        return 2;
    }
    std::string target = argv[2];
    try {
        if (std::string(argv[1]) == "sql") {
            std::string temp = target + ".tmp";
            {
                std::ofstream out(temp, std::ios::trunc);
                sampledata::WriteSampleSql(out);
                if (!out.good())
                    throw std::runtime_error("cannot write " + temp);
            }
            if (std::rename(temp.c_str(), target.c_str()) != 0)
                throw std::runtime_error("cannot write " + target);
            return 0;
        }
        // Lettering needs the GUI library, not a display.
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(argc, argv);
        if (command == "floorplans") {
            const int drawings = sampledata::WriteFloorPlans(target);
            std::cout << "sampledata: " << drawings << " floor plans in " << target << "\n";
            return 0;
        }
        int written = sampledata::WriteProductImages(target);
        std::cout << "sampledata: " << written << " product images in " << target << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "sampledata: " << error.what() << "\n";
        return 1;
    }
}

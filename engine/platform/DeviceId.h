#pragma once
// A stable identifier of this installation: 128 random bits as 32 lowercase hex digits, made on first use
// and kept in the file "device_id" of the persistent data directory, so it survives restarts and changes
// only when the data is wiped. It is never derived from hardware serials or network addresses.

#include <filesystem>
#include <string>

namespace varunel {

class DeviceId {
public:
    // The id for Paths::PersistentDataPath(); read (or made) once per process and then remembered.
    static const std::string& Get();
    // Reads the id kept in `dataDir`, or makes and stores a new one when there is none or it is damaged
    // (logged). When it cannot be stored the new id is still returned, for this run only (logged).
    static std::string ReadOrCreate(const std::filesystem::path& dataDir);
    // Forgets the remembered id so that the next Get reads the data directory again (a new data directory,
    // tests).
    static void Forget();

    static constexpr const char* kFileName = "device_id";
};

}  // namespace varunel

/*
 * Reads the raw bytes of the "Workbook" stream out of an .xls compound-file container through
 * libgsf. readWorkbookStream first checks the file's head, so that a file of another kind gets a
 * specific refusal. It then opens the container, finds the stream by name regardless of case and
 * reads it whole. The two handle types release GLib objects on scope exit, so each throw after an
 * object is made still frees it. gsf_init runs once per process, on first use.
 */
#include "platform/workbook/CompoundFile.h"

#include "platform/Error.h"
#include "platform/workbook/XlsRefusals.h"

#include <QFile>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <array>
#include <cstring>
#include <mutex>

namespace vesk::workbook {

namespace {

// An .xls workbook stream larger than this is refused rather than read into memory.
constexpr std::uint64_t kMaxStreamBytes = 512ull << 20;

// Owns one GObject reference and drops it on destruction; the null that a failed libgsf call
// leaves is skipped.
template <typename T>
struct GObjectHandle
{
    T *pointer = nullptr;
    ~GObjectHandle()
    {
        if (pointer != nullptr)
            g_object_unref(pointer);
    }
};

// Frees the GError that a failed libgsf call may fill in; no refusal here uses its message.
struct GErrorHandle
{
    GError *error = nullptr;
    ~GErrorHandle()
    {
        if (error != nullptr)
            g_error_free(error);
    }
};

// What the first bytes of a file say it is, for an error that helps the user.
void refuseOtherKinds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("the file cannot be opened"));
    const QByteArray head = file.read(8);
    static const char compoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // Eight bytes matching the signature pass on to libgsf; a shorter head falls through to the
    // other checks.
    if (head.size() == 8 && std::memcmp(head.constData(), compoundSignature, 8) == 0)
        return;
    if (head.startsWith("PK\x03\x04"))
        throw Error(QStringLiteral("the file is an .xlsx workbook, not an .xls workbook"));
    if (startsAsBareOldBiffStream(head))
        throw olderExcelFormatError();
    throw Error(QStringLiteral("the file is not a workbook"));
}

// Returns a new reference that the caller must release, or null when no direct child has that name
// regardless of ASCII case.
GsfInput *childNamed(GsfInfile *container, const char *name)
{
    const int count = gsf_infile_num_children(container);
    for (int i = 0; i < count; ++i) {
        const char *childName = gsf_infile_name_by_index(container, i);
        if (childName != nullptr && g_ascii_strcasecmp(childName, name) == 0)
            return gsf_infile_child_by_index(container, i);
    }
    return nullptr;
}

bool hasChild(GsfInfile *container, const char *name)
{
    GObjectHandle<GsfInput> child{childNamed(container, name)};
    return child.pointer != nullptr;
}

} // namespace

std::vector<std::uint8_t> readWorkbookStream(const QString &path)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });
    // Runs before libgsf opens the file, so a file of another kind is refused with its own cause
    // rather than as a damaged container.
    refuseOtherKinds(path);

    GErrorHandle error;
    GObjectHandle<GsfInput> file{gsf_input_stdio_new(QFile::encodeName(path).constData(), &error.error)};
    if (file.pointer == nullptr)
        throw Error(QStringLiteral("the file cannot be opened"));
    GObjectHandle<GsfInfile> container{gsf_infile_msole_new(file.pointer, &error.error)};
    if (container.pointer == nullptr)
        throw Error(QStringLiteral("the compound-file container is damaged"));

    GObjectHandle<GsfInput> stream{childNamed(container.pointer, "Workbook")};
    // Without a Workbook stream, an EncryptedPackage stream is reported as encryption and a Book
    // stream as an older format.
    if (stream.pointer == nullptr) {
        if (hasChild(container.pointer, "EncryptedPackage"))
            throw encryptedWorkbookError();
        if (hasChild(container.pointer, "Book"))
            throw olderExcelFormatError();
        throw Error(QStringLiteral("the file is not a workbook (no Workbook stream)"));
    }

    // The declared size must be non-negative, fit within the file itself and stay under the 512
    // MiB cap before a buffer of that size is allocated.
    const gsf_off_t size = gsf_input_size(stream.pointer);
    if (size < 0 || size > gsf_input_size(file.pointer)
        || static_cast<std::uint64_t>(size) > kMaxStreamBytes)
        throw Error(QStringLiteral("the compound-file container is damaged (stream size)"));
    std::vector<std::uint8_t> content(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < content.size()) {
        // Each read is at most 64 KiB; a null result means the stream ended early or could not be
        // read, and the partial buffer is discarded.
        const std::size_t chunk = std::min<std::size_t>(content.size() - filled, 1u << 16);
        if (gsf_input_read(stream.pointer, chunk, content.data() + filled) == nullptr)
            throw Error(QStringLiteral("the file is cut short or damaged"));
        filled += chunk;
    }
    return content;
}

} // namespace vesk::workbook

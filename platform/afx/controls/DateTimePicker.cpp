// The "SysDateTimePick32" window class on a QDateTimeEdit: a date with a drop-down calendar,
// or with DTS_UPDOWN / DTS_TIMEFORMAT a spin field; the user's changes reach the parent as
// DTN_DATETIMECHANGE.
#include "controls/ControlWindows.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>

namespace {

// The day of the week is ignored. Fields out of range, such as month 0, give an invalid QDateTime,
// which is what validTime tests.
QDateTime toQt(const SYSTEMTIME& st)
{
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

SYSTEMTIME fromQt(const QDateTime& dt)
{
    SYSTEMTIME st{};
    QDate d = dt.date();
    QTime t = dt.time();
    st.wYear = static_cast<WORD>(d.year());
    st.wMonth = static_cast<WORD>(d.month());
    st.wDay = static_cast<WORD>(d.day());
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6: 7 % 7 gives
    // 0, and Wednesday stays 3.
    st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
    st.wHour = static_cast<WORD>(t.hour());
    st.wMinute = static_cast<WORD>(t.minute());
    st.wSecond = static_cast<WORD>(t.second());
    st.wMilliseconds = static_cast<WORD>(t.msec());
    return st;
}

bool validTime(const SYSTEMTIME& st) { return toQt(st).isValid(); }

// A format picture of the control ("dd'.'MM'.'yyyy", "hh':'mm tt") in Qt's notation.
QString qtFormat(const QString& picture)
{
    // Works through runs of equal characters, copying quoted parts whole. "hh':'mm tt" gives "hh",
    // then "':'", "mm", the blank and "AP", so "hh':'mm AP".
    QString out;
    for (int i = 0; i < picture.size();) {
        QChar c = picture[i];
        if (c == QLatin1Char('\'')) {
            int end = picture.indexOf(QLatin1Char('\''), i + 1);
            // A quote that is never closed takes the rest of the picture, and i then lies past the
            // end, which stops the loop.
            if (end < 0)
                end = picture.size();
            out += picture.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        int run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case 'y': out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 't': out += QStringLiteral("AP"); break;
        case 'h': out += QString(std::min(run, 2), QLatin1Char('h')); break;
        case 'd':
        case 'M':
        case 'H':
        case 'm':
        // Days and months have forms of up to four letters (names), the others of up to two;
        // longer runs are cut, so "sss" becomes "ss".
        case 's': out += QString(std::min(run, c == QLatin1Char('d') || c == QLatin1Char('M') ? 4 : 2), c); break;
        default: {
            // Other characters show as they are.
            QString literal = picture.mid(i, run);
            // Letters that are no field here are quoted, since Qt could read them as fields of its
            // own.
            bool plain = true;
            for (QChar l : literal)
                plain = plain && !l.isLetter();
            out += plain ? literal : QLatin1Char('\'') + literal + QLatin1Char('\'');
            break;
        }
        }
        i += run;
    }
    return out;
}

// Adds to QDateTimeEdit two states it does not have, no date chosen and a format without fields,
// and keeps changes made by the program from being reported as the user's.
class DateTimePicker : public QDateTimeEdit {
public:
    DateTimePicker(HWND hWnd, QWidget* parent) : QDateTimeEdit(parent), m_hWnd(hWnd)
    {
        DWORD style = wndStyle();
        // DTS_TIMEFORMAT consists of several bits and shares one with DTS_UPDOWN, so it is
        // compared as a whole mask.
        setCalendarPopup(!(style & DTS_UPDOWN) && (style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
        // The first value is set before the signal is connected, so creating the control sends no
        // notification.
        setDateTime(QDateTime::currentDateTime());
        setDefaultFormat();
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& dt) {
            if (m_quiet)
                return;
            // Cleared before the parent is told, so a handler that asks for the time gets
            // GDT_VALID.
            m_none = false;
            NMDATETIMECHANGE nm{};
            nm.dwFlags = GDT_VALID;
            nm.st = fromQt(dt);
            AfxNotifyParent(m_hWnd, DTN_DATETIMECHANGE, &nm.nmhdr);
        });
    }

    HWND m_hWnd;
    // Above zero while the program changes the widget; the dateTimeChanged handler then stays
    // silent. Each increment needs its decrement on the same path.
    int m_quiet = 0;
    bool m_none = false;  // DTS_SHOWNONE: no date chosen
    QString m_format;     // the format set by DTM_SETFORMAT, empty for the style's own
    bool m_literal = false;  // the format has no fields: the control shows it as it is

    // Qt ignores a display format in which it finds no field and keeps the previous one, so
    // reading the format back shows whether it was taken.
    bool setFormatChecked(const QString& format)
    {
        QString before = displayFormat();
        setDisplayFormat(format);
        return displayFormat() == format || before == format;
    }
    QString textFromDateTime(const QDateTime& dt) const override
    {
        // Shows the picture itself with its quotes removed, whatever the date is.
        if (m_literal) {
            QString text = m_format;
            return text.remove(QLatin1Char('\''));
        }
        return QDateTimeEdit::textFromDateTime(dt);
    }

    DWORD wndStyle() const
    {
        HWND__* rec = AfxWindowRecord(m_hWnd);
        return rec ? rec->style : 0;
    }
    void setDefaultFormat()
    {
        // The century style contains the long-date bit and is therefore tested first. Its first
        // replacement shrinks "yyyy" to "yy", its second widens "yy", so "dd.MM.yy" and
        // "dd.MM.yyyy" both end as "dd.MM.yyyy"; widening alone would turn four letters into
        // eight.
        DWORD style = wndStyle();
        QLocale locale;
        QString format;
        if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
            format = locale.timeFormat(QLocale::ShortFormat);
        else if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT)
            format = locale.dateFormat(QLocale::ShortFormat).replace(QStringLiteral("yyyy"), QStringLiteral("yy")).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        else if (style & DTS_LONGDATEFORMAT)
            format = locale.dateFormat(QLocale::LongFormat);
        else
            format = locale.dateFormat(QLocale::ShortFormat);
        setDisplayFormat(format);
    }
    void setPicture(LPCSTR picture)
    {
        ++m_quiet;
        // Changing the display format may make the widget adjust its value, so the date-time is
        // saved here and put back below.
        QDateTime keep = dateTime();
        if (!picture) {
            m_format.clear();
            m_literal = false;
            setDefaultFormat();
        } else {
            m_format = QString::fromUtf8(picture);
            // A picture without fields (" " shows a blank) keeps the fields of the last one.
            m_literal = !setFormatChecked(qtFormat(m_format));
            update();
        }
        setDateTime(keep);
        // Setting an unchanged date-time need not rebuild the text, so a literal picture is
        // written into the field directly.
        if (m_literal)
            lineEdit()->setText(textFromDateTime(keep));
        --m_quiet;
    }
    void setTime(DWORD flag, const SYSTEMTIME* st)
    {
        ++m_quiet;
        if (flag == GDT_NONE) {
            m_none = true;
        } else if (st) {
            m_none = false;
            setDateTime(toQt(*st));
        }
        --m_quiet;
    }
};

LRESULT CALLBACK DateTimePickProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* picker = AfxControlWidget<DateTimePicker>(hWnd);
    if (!picker)
        return DefWindowProc(hWnd, message, wParam, lParam);
    // Only meaningful for messages that carry SYSTEMTIME data; for DTM_SETFORMAT the same lParam
    // is a string, so st must not be read there.
    auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
    switch (message) {
    case DTM_GETSYSTEMTIME:
        // Answered before the buffer is checked, so a caller without a buffer can still learn that
        // no date is chosen.
        if (picker->m_none && (picker->wndStyle() & DTS_SHOWNONE))
            return GDT_NONE;
        if (!st)
            return GDT_ERROR;
        *st = fromQt(picker->dateTime());
        return GDT_VALID;
    case DTM_SETSYSTEMTIME:
        if (wParam == GDT_NONE) {
            if (!(picker->wndStyle() & DTS_SHOWNONE))
                return FALSE;
            picker->setTime(GDT_NONE, nullptr);
            return TRUE;
        }
        // Checked before anything changes: a date such as 31 February returns FALSE and the old
        // one stays.
        if (wParam != GDT_VALID || !st || !validTime(*st))
            return FALSE;
        picker->setTime(GDT_VALID, st);
        return TRUE;
    case DTM_SETFORMAT:
        picker->setPicture(reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case DTM_SETRANGE:
        if (!st)
            return FALSE;
        // A new limit can push the current date into the range; that move is not the user's and
        // must not be reported.
        ++picker->m_quiet;
        if ((wParam & GDTR_MIN) && validTime(st[0]))
            picker->setMinimumDateTime(toQt(st[0]));
        else
            picker->clearMinimumDateTime();
        if ((wParam & GDTR_MAX) && validTime(st[1]))
            picker->setMaximumDateTime(toQt(st[1]));
        else
            picker->clearMaximumDateTime();
        --picker->m_quiet;
        return TRUE;
    case DTM_GETRANGE: {
        if (!st)
            return 0;
        LRESULT which = 0;
        // Both slots are filled even without limits, then holding the widget's own bounds; the
        // returned bits say which ones count.
        st[0] = fromQt(picker->minimumDateTime());
        st[1] = fromQt(picker->maximumDateTime());
        // A fresh widget supplies Qt's default bounds for comparison, so a limit on the same day
        // as the default reads as no limit.
        if (picker->minimumDate() != QDateTimeEdit().minimumDate())
            which |= GDTR_MIN;
        if (picker->maximumDate() != QDateTimeEdit().maximumDate())
            which |= GDTR_MAX;
        return which;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterDateTimePickClass()
{
    // Makes repeated calls harmless: the class is registered only when it is not found.
    if (AfxFindWindowClass(DATETIMEPICK_CLASS))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DateTimePickProc;
    wc.lpszClassName = DATETIMEPICK_CLASS;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new DateTimePicker(hWnd, parent); });
}

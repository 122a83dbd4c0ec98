# Runs one test of the windows suite in a process and an X server of its own.
#
# GNUstep's cairo back-end under Xvfb (no window manager) now and then fails to find its fonts
# while the first window is drawn and then crashes or stops in its event loop; plain GNUstep
# programs without this bundle do the same, about one start in ten or more. Such a start is
# repeated, at most five times in all. A test that fails its assertions is never repeated.
require "open3"

file, name = ARGV
abort "usage: run_under_xvfb.rb TEST_FILE TEST_NAME" unless name

TOOLKIT_FAILURES = [124, 134, 139].freeze  # timed out, aborted, segmentation fault
ATTEMPTS = 5
# The timeout runs inside xvfb-run, so that its X server is always taken down.
command = ["xvfb-run", "-a", "-s", "-screen 0 800x600x24", "timeout", "20", RbConfig.ruby, file, "-n", name]

ATTEMPTS.times do |attempt|
  out, err, status = Open3.capture3(*command)
  print out
  exit 0 if status.success?
  failed_start = TOOLKIT_FAILURES.include?(status.exitstatus) && !out.include?("Failure:")
  unless failed_start && attempt < ATTEMPTS - 1
    $stderr.print err.lines.reject { |l| l.include?("Failed to determine offsets") }.join
    exit 1
  end
  warn "#{name}: the toolkit failed at start (exit #{status.exitstatus}); starting it again"
end

# Runs one test of the windows suite in a process and an X server of its own, so that a test
# that crashes or stops the toolkit cannot take the others with it.
require "open3"
require "rbconfig"

file, name = ARGV
abort "usage: run_under_xvfb.rb TEST_FILE TEST_NAME" unless name

# The timeout runs inside xvfb-run, so that its X server is always taken down.
command = ["xvfb-run", "-a", "-s", "-screen 0 800x600x24", "timeout", "60", RbConfig.ruby, file, "-n", name]
out, err, status = Open3.capture3(*command)
print out
# Without a window manager the toolkit reports every window style it cannot measure.
$stderr.print err.lines.reject { |line| line.include?("Failed to determine offsets") }.join
exit(status.success? ? 0 : 1)
